// Under the real loader: the dialog's template comes from the module that opens it
// (&__ImageBase), not from the program, which carries no template here.
#include "tests/dialog/DialogDriver.h"

#include <windows.h>

namespace {

using OpenFunction = int (*)(int);

class DialogModuleTest : public SettingsDialogTest {
protected:
    void SetUp() override {
        SettingsDialogTest::SetUp();
        module_ = LoadLibraryW(L"om_dialog_probe.dll");
        ASSERT_NE(module_, nullptr);
        open_ = reinterpret_cast<OpenFunction>(
            reinterpret_cast<void*>(GetProcAddress(module_, "OpenSettingsDialog")));
        ASSERT_NE(open_, nullptr);
    }
    void TearDown() override {
        if (module_ != nullptr) FreeLibrary(module_);
        SettingsDialogTest::TearDown();
    }

    HMODULE module_ = nullptr;
    OpenFunction open_ = nullptr;
};

TEST_F(DialogModuleTest, TheProgramHasNoTemplateOfItsOwn) {
    EXPECT_EQ(FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(12017), MAKEINTRESOURCEW(5)),
              nullptr);
    EXPECT_NE(FindResourceW(module_, MAKEINTRESOURCEW(12017), MAKEINTRESOURCEW(5)), nullptr);
}

TEST_F(DialogModuleTest, WithItsOwnResourcesTheModuleOpensTheDialog) {
    ScheduleDialogActions({Click(kCheckBox), Click(kOk)});
    EXPECT_EQ(open_(1), IDOK);
    EXPECT_EQ(Seen().size(), 2u);
    EXPECT_EQ(PluginValue("mIsCurLayer"),
              std::optional<std::string>("1"));  // the default, written on opening
}

TEST_F(DialogModuleTest, WithTheProgramsResourcesNoDialogOpens) {
    EXPECT_EQ(open_(0), -1);
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(PluginValue("mIsCurLayer"), std::nullopt);
}

}  // namespace
