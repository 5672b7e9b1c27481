// Behaviour only the headless backend can show: there, the main program carries no
// resources, so without the plug-in's own resources current no dialog opens.
#include "standin/headless/HeadlessInput.h"
#include "tests/dialog/DialogDriver.h"

#include <string>
#include <vector>

namespace {

using HeadlessDialogTest = SettingsDialogTest;

TEST_F(HeadlessDialogTest, WithoutThePluginsResourcesTheDialogDoesNotOpen) {
    ScheduleDialogActions({Click(kOk)});
    OrdinateMarkerDlg dialog;
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(PluginValue("mIsCurLayer"), std::nullopt);
    EXPECT_EQ(PluginValue("mLayer"), std::nullopt);
}

// What a page that draws the dialog reads: each control's kind and its rectangle in
// dialog units, and the dialog's size, as template 12017 lays them out.
TEST_F(HeadlessDialogTest, EachControlsKindAndPlaceAreThoseOfTheTemplate) {
    struct Expected {
        int id;
        std::string kind;
        int x, y, cx, cy;
    };
    const std::vector<Expected> expected = {
        {kOk, "button", 50, 73, 50, 14},          {-1, "groupbox", 8, 9, 189, 50},
        {kCheckBox, "checkbox", 15, 23, 141, 10}, {kLabel, "static", 37, 39, 43, 8},
        {kEdit, "edit", 86, 36, 40, 14},          {kCancel, "button", 100, 73, 50, 14},
    };
    std::vector<headless_input::ControlView> controls;
    headless_input::DialogSize size;
    headless_input::SetDriver([&](HWND dialog, bool) {
        controls = headless_input::Controls(dialog);
        size = headless_input::Size(dialog);
        return false;
    });
    {
        ModuleResourceScope resources;
        OrdinateMarkerDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    headless_input::SetDriver(nullptr);
    EXPECT_EQ(size.cx, 208);
    EXPECT_EQ(size.cy, 97);
    ASSERT_EQ(controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(controls[i].id, expected[i].id);
        EXPECT_EQ(controls[i].kind, expected[i].kind);
        EXPECT_EQ(controls[i].x, expected[i].x);
        EXPECT_EQ(controls[i].y, expected[i].y);
        EXPECT_EQ(controls[i].cx, expected[i].cx);
        EXPECT_EQ(controls[i].cy, expected[i].cy);
    }
}

}  // namespace
