// The dialog layer's own promises, on the build's window system: an exception from a
// handler never crosses the window system; it ends the dialog and leaves DoModal after
// the window is gone.
#include "tests/dialog/DialogDriver.h"

#include <stdexcept>

namespace {

class FailingOnOpen : public OrdinateMarkerDlg {
protected:
    BOOL OnInitDialog() override { throw std::runtime_error("open"); }
};

class FailingOnOk : public OrdinateMarkerDlg {
protected:
    void OnOK() override { throw std::runtime_error("ok"); }
};

using DialogLayerTest = SettingsDialogTest;

TEST(DialogClassTest, CarriesItsRunTimeClassOnTopOfTheDialogChain) {
    const OrdinateMarkerDlg dialog;  // no window until DoModal
    const CRuntimeClass* runtimeClass = dialog.GetRuntimeClass();
    EXPECT_STREQ(runtimeClass->m_lpszClassName, "OrdinateMarkerDlg");
    EXPECT_EQ(runtimeClass->m_pBaseClass, RUNTIME_CLASS(CDialog));
    EXPECT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
}

TEST_F(DialogLayerTest, AnExceptionWhileOpeningLeavesDoModalWithoutAWindow) {
    ModuleResourceScope resources;
    FailingOnOpen dialog;
    EXPECT_THROW(dialog.DoModal(), std::runtime_error);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(Seen().empty());
}

TEST_F(DialogLayerTest, AnExceptionFromAButtonEndsTheDialogAndLeavesDoModal) {
    ScheduleDialogActions({Click(kCheckBox), Click(kOk), Click(kCheckBox)});
    ModuleResourceScope resources;
    FailingOnOk dialog;
    EXPECT_THROW(dialog.DoModal(), std::runtime_error);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(Seen().size(), 2u);  // opened, after the first click; the OK ended it
}

}  // namespace
