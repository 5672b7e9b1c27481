/*
 * Runs a modal dialog on the window system and moves data between its controls and its members.
 * OnInitDialog fills the controls, OnOK reads them back before it ends the dialog, and OnCancel
 * ends it without reading. Both directions go through the same DoDataExchange, where
 * m_bSaveAndValidate picks the way.
 */
#include "platform/dialog/CDialog.h"

#include "platform/dialog/WindowSystem.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_BN_CLICKED(IDOK, &CDialog::OnOK)
ON_BN_CLICKED(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd*) : templateId_(templateId) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal() { return window_system::RunModalDialog(static_cast<int>(templateId_), *this); }

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::EndDialog(int result) { window_system::EndModal(m_hWnd, result); }

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* message) {
    return window_system::HandleDialogMessage(m_hWnd, message) ? TRUE : FALSE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void DDX_Check(CDataExchange* dx, int controlId, int& value) {
    if (dx->m_bSaveAndValidate) {
        // Any state but BST_CHECKED, such as the indeterminate one, is stored as 0.
        value = dx->m_pDlgWnd->IsDlgButtonChecked(controlId) == BST_CHECKED ? 1 : 0;
    } else {
        dx->m_pDlgWnd->CheckDlgButton(controlId, static_cast<UINT>(value));
    }
}

void DDX_Text(CDataExchange* dx, int controlId, CString& value) {
    CWnd* control = dx->m_pDlgWnd->GetDlgItem(controlId);
    // An id without a control leaves value as it was.
    if (control == nullptr) return;
    if (dx->m_bSaveAndValidate) {
        control->GetWindowText(value);
    } else {
        control->SetWindowText(value);
    }
}
