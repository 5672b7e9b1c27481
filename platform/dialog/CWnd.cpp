/*
 * Forwards window operations to the window system through m_hWnd and hands out wrapper objects for
 * child controls. GetDlgItem creates a wrapper at the first request and keeps it in children_, so
 * later calls for the same handle return the same object until ForgetChildren destroys it.
 */
#include "platform/dialog/CWnd.h"

#include "platform/dialog/WindowSystem.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::~CWnd() = default;

void CWnd::SetWindowText(const char* text) { window_system::SetText(m_hWnd, text != nullptr ? text : ""); }

void CWnd::GetWindowText(CString& text) const { text = window_system::GetText(m_hWnd); }

BOOL CWnd::EnableWindow(BOOL enable) { return window_system::Enable(m_hWnd, enable != FALSE) ? TRUE : FALSE; }

CWnd* CWnd::GetDlgItem(int controlId) const {
    HWND item = window_system::GetItem(m_hWnd, controlId);
    if (item == nullptr) return nullptr;
    for (const auto& child : children_) {
        if (child->m_hWnd == item) return child.get();
    }
    // Holding the wrappers by unique_ptr keeps their addresses fixed when the vector grows, so
    // pointers handed out earlier stay valid.
    children_.push_back(std::make_unique<CWnd>(item));
    return children_.back().get();
}

void CWnd::CheckDlgButton(int controlId, UINT check) { window_system::SetCheck(m_hWnd, controlId, check); }

UINT CWnd::IsDlgButtonChecked(int controlId) const { return window_system::GetCheck(m_hWnd, controlId); }

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CWnd::ForgetChildren() { children_.clear(); }
