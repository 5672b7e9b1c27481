// A window in the class library's style: a handle and the operations the dialog uses.
#pragma once

#include "platform/dialog/CCmdTarget.h"
#include "platform/dialog/CString.h"
#include "platform/dialog/WindowTypes.h"

#include <memory>
#include <vector>

class CDataExchange;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd() = default;
    explicit CWnd(HWND window) : m_hWnd(window) {}
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override;

    // The text is narrow, in the process's ANSI code page.
    void SetWindowText(const char* text);
    void GetWindowText(CString& text) const;
    // Answers TRUE when the window was disabled before.
    BOOL EnableWindow(BOOL enable = TRUE);

    // The child control with that id, or null. The object belongs to this window.
    CWnd* GetDlgItem(int controlId) const;
    void CheckDlgButton(int controlId, UINT check);
    UINT IsDlgButtonChecked(int controlId) const;

    virtual void DoDataExchange(CDataExchange* dx);
    // TRUE when the message was consumed and must be neither translated nor dispatched.
    virtual BOOL PreTranslateMessage(MSG* message);

    HWND m_hWnd = nullptr;

protected:
    // The window is gone: drop the child objects handed out for it.
    void ForgetChildren();

private:
    mutable std::vector<std::unique_ptr<CWnd>> children_;
};
