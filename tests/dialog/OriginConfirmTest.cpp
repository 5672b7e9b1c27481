// The confirm at the origin prompt: the dialog opens inside OriginExecute, even before any
// origin was picked; after OK its values are saved and the command's settings reloaded at
// once; after a cancel nothing is saved or reloaded. The step answers EXEC_DONE either way.
#include "settings/CommandSettings.h"
#include "simhost/dialoguser/DialogAutomation.h"
#include "tests/dialog/DialogDriver.h"
#include "tests/support/CommandFixture.h"
#include "tests/support/TestRegistry.h"

#include <optional>
#include <string>

namespace {

using std::optional;
using std::string;

class OriginConfirmTest : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        SetDialogObserver([this](const DialogSnapshot&) { ++looks_; });
    }
    void TearDown() override {
        SetDialogObserver({});
        CommandFixture::TearDown();
    }

    // The confirm's own calls: the execute handler asks for the point, the dialog adds none.
    void ConfirmAndExpectDone() {
        Host().ClearCalls();
        EXPECT_EQ(EXEC_DONE, Host().DeliverConfirm());
        ASSERT_EQ(Calls().size(), 1u);
        EXPECT_EQ(Calls()[0].function, "RynEvtGetPoint");
        EXPECT_EQ(Host().PendingReady(), nullptr);  // no step installed
    }

    int looks_ = 0;
};

TEST_F(OriginConfirmTest, OkSavesAndTheCommandsSettingsTakeEffectAtOnce) {
    StartCommand();  // the origin step loads the defaults: current layer, "7"
    ASSERT_EQ(gIsCurLayer, 1);
    ASSERT_EQ(gLayerText, "7");
    ScheduleDialogActions({Click(kCheckBox), Type(kEdit, "12"), Click(kOk)});
    ConfirmAndExpectDone();
    EXPECT_EQ(looks_, 3);  // opened, then two actions
    EXPECT_EQ(gIsCurLayer, 0);
    EXPECT_EQ(gLayerText, "12");
    EXPECT_EQ(PluginValue("mIsCurLayer"), optional<string>("0"));
    EXPECT_EQ(PluginValue("mLayer"), optional<string>("12"));
}

TEST_F(OriginConfirmTest, ACancelSavesNothingAndReloadsNothing) {
    StartCommand();
    SetPluginValue("mLayer", "33");  // behind the command's back: only a reload would see it
    ScheduleDialogActions({Click(kCheckBox), Click(kCancel)});
    ConfirmAndExpectDone();
    EXPECT_EQ(looks_, 2);
    EXPECT_EQ(gIsCurLayer, 1);
    EXPECT_EQ(gLayerText, "7");
    EXPECT_EQ(PluginValue("mIsCurLayer"), optional<string>("1"));
    EXPECT_EQ(PluginValue("mLayer"), optional<string>("33"));
}

TEST_F(OriginConfirmTest, OkWithoutChangesReloadsWhatTheDialogShowed) {
    StartCommand();
    SetPluginValue("mLayer", "33");
    ScheduleDialogActions({Click(kOk)});
    ConfirmAndExpectDone();
    EXPECT_EQ(gIsCurLayer, 1);
    EXPECT_EQ(gLayerText, "33");
}

}  // namespace
