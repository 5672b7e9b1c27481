#include "settings/OrdinateMarkerDlg.h"

#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"

IMPLEMENT_DYNAMIC(OrdinateMarkerDlg, CDialog)

BEGIN_MESSAGE_MAP(OrdinateMarkerDlg, CDialog)
ON_BN_CLICKED(IDC_CUR_LAYER_CHECK, &OrdinateMarkerDlg::OnBnClickedCurLayer)
END_MESSAGE_MAP()

OrdinateMarkerDlg::OrdinateMarkerDlg() : CDialog(IDD_LAYER_SETTINGS, nullptr), mSubKey(kSettingsSubkey) {}

OrdinateMarkerDlg::~OrdinateMarkerDlg() = default;

void OrdinateMarkerDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Check(dx, IDC_CUR_LAYER_CHECK, mCurLayerCheck);
    DDX_Text(dx, IDC_LAYER_EDIT, mLayerText);
}

BOOL OrdinateMarkerDlg::OnInitDialog() {
    // Shows the members once; LoadSettings overwrites that before the dialog appears.
    CDialog::OnInitDialog();
    LoadSettings();
    UpdateLayerControls();
    return TRUE;  // the focus goes to the first tab stop, OK
}

// The same reads, defaults and write-backs as LoadCommandSettings, into the dialog.
bool OrdinateMarkerDlg::LoadSettings() {
    std::string text;
    ReadSettingOrDefault(mSubKey.str(), kCurLayerValueName, kCurLayerDefault, text);
    mCurLayerCheck = CString(text).CompareNoCase("1") == 0 ? 1 : 0;
    CheckDlgButton(IDC_CUR_LAYER_CHECK, static_cast<UINT>(mCurLayerCheck));

    ReadSettingOrDefault(mSubKey.str(), kLayerValueName, kLayerDefault, text);
    mLayerText = text;
    if (CWnd* edit = GetDlgItem(IDC_LAYER_EDIT)) edit->SetWindowText(mLayerText);
    return true;
}

// While the dimensions stay on the current layer the layer field is out of use.
void OrdinateMarkerDlg::UpdateLayerControls() {
    const BOOL enable = mCurLayerCheck == 0 ? TRUE : FALSE;
    if (CWnd* label = GetDlgItem(IDC_LAYER_LABEL)) label->EnableWindow(enable);
    if (CWnd* edit = GetDlgItem(IDC_LAYER_EDIT)) edit->EnableWindow(enable);
}

// Every click notification flips the member; the control itself is not read.
void OrdinateMarkerDlg::OnBnClickedCurLayer() {
    mCurLayerCheck = mCurLayerCheck == 0 ? 1 : 0;
    UpdateLayerControls();
}

// Enter and Escape never reach the dialog manager: the dialog closes only by its
// buttons or the close command.
BOOL OrdinateMarkerDlg::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)) {
        return TRUE;
    }
    return CDialog::PreTranslateMessage(message);
}

// mLayer is written as typed, also while the check box is on, so an earlier layer
// number survives a period of using the current layer.
bool OrdinateMarkerDlg::SaveSettings() noexcept {
    StoreSetting(mSubKey.str(), kCurLayerValueName, mCurLayerCheck != 0 ? "1" : "0");
    StoreSetting(mSubKey.str(), kLayerValueName, mLayerText.str());
    return true;
}
