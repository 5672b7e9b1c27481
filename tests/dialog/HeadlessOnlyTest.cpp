// Behaviour only the headless backend can show: there, the main program carries no
// resources, so without the plug-in's own resources current no dialog opens.
#include "tests/dialog/DialogDriver.h"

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

}  // namespace
