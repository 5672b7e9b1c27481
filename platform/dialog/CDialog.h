// A modal dialog in the class library's style, built from a template in the current
// resource module, with dialog data exchange and OK / Cancel handling.
#pragma once

#include "platform/dialog/CString.h"
#include "platform/dialog/CWnd.h"
#include "platform/dialog/WindowTypes.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    // Only dialogs without a parent window exist here.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL, or -1 when the dialog could not be created.
    virtual INT_PTR DoModal();
    // FALSE: members to the controls; TRUE: controls to the members.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    void EndDialog(int result);

    // Transfers the members to the controls; TRUE gives the focus to the first tab stop.
    virtual BOOL OnInitDialog();
    // The dialog manager's keyboard handling.
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    // Controls to the members, then the end with IDOK.
    virtual void OnOK();
    // The end with IDCANCEL, no transfer.
    virtual void OnCancel();

    DECLARE_MESSAGE_MAP()

private:
    friend struct DialogWindowLink;
    UINT templateId_;
};

// For the window-system backends: ties the dialog object to its window's life.
struct DialogWindowLink {
    static void Attach(CDialog& dialog, HWND window) { dialog.m_hWnd = window; }
    static void Detach(CDialog& dialog) {
        dialog.ForgetChildren();
        dialog.m_hWnd = nullptr;
    }
};

class CDataExchange {
public:
    CDataExchange(CWnd* dialogWindow, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialogWindow) {}

    BOOL m_bSaveAndValidate;  // TRUE: from the controls
    CWnd* m_pDlgWnd;
};

// The check box's state (0 or 1) and an int.
void DDX_Check(CDataExchange* dx, int controlId, int& value);
// A control's whole text and a string.
void DDX_Text(CDataExchange* dx, int controlId, CString& value);
