// The layer settings dialog (template IDD_LAYER_SETTINGS), opened by the confirm at the
// origin prompt. It reads and writes mIsCurLayer and mLayer itself; the caller saves
// after OK and reloads the command's settings.
#pragma once

#include "platform/dialog/DialogLayer.h"
#include "settings/resource.h"

class OrdinateMarkerDlg : public CDialog {
    DECLARE_DYNAMIC(OrdinateMarkerDlg)

public:
    OrdinateMarkerDlg();
    ~OrdinateMarkerDlg() override;

    // Writes both values from the members; only after DoModal answered IDOK. A failed
    // write is ignored, so the caller's reload always follows.
    bool SaveSettings() noexcept;

protected:
    DECLARE_MESSAGE_MAP()

    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnInitDialog() override;

    bool LoadSettings();
    void UpdateLayerControls();
    void OnBnClickedCurLayer();

    CString mSubKey;
    int mCurLayerCheck = 0;  // nonzero: the dimensions stay on the current system layer; set on opening
    CString mLayerText;
};
