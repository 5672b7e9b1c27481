// The host window made and shown, its title the session's name.
#include "simhost/dialoguser/DisplayCheck.h"
#include "simhost/window/HostWindow.h"

#include "simhost/core/Win32Text.h"

namespace simhost {
namespace {

constexpr wchar_t kClassName[] = L"RynHostWindow";
constexpr int kClientWidth = 960;
constexpr int kClientHeight = 680;  // the status bar included

}  // namespace

bool HostWindow::Create(const std::string& sessionName, std::string& error) {
    // Checked before anything is made, so a refusal here leaves no class or window to undo.
    if (!watch_.Installed()) {
        error = "cannot watch the settings dialog (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_CROSS);
    windowClass.lpszClassName = kClassName;
    // A class already registered in this process is accepted, so creating a second window does not
    // fail here.
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        error = "cannot register the window class (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    RECT frame{0, 0, kClientWidth, kClientHeight};
    const DWORD style = WS_OVERLAPPEDWINDOW;
    // Grows the client size to the outer size that CreateWindowExW expects. The left and top edges
    // become negative, so the width is right minus left, not right alone.
    AdjustWindowRect(&frame, style, FALSE);
    const std::wstring title =
        L"ryn-host: " + (sessionName.empty() ? L"OrdinateMarker" : WideFromAnsi(sessionName));
    // Windows passes `this` to Procedure in the CREATESTRUCT of the creation messages, which
    // arrive before this call returns and window_ is assigned here.
    window_ = CreateWindowExW(0, kClassName, title.c_str(), style, 20, 20, frame.right - frame.left,
                              frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) {
        // Read before NoDisplayReason, whose own calls could replace the thread's last error.
        const DWORD code = GetLastError();
        const std::string noDisplay = NoDisplayReason();
        error = noDisplay.empty() ? "cannot create the window (error " + std::to_string(code) + ")"
                                  : "no display: the window cannot open (" + noDisplay + ")";
        return false;
    }
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
    SetFocus(window_);
    // Has the first WM_PAINT handled now instead of when the message loop gets to it.
    UpdateWindow(window_);
    return true;
}

}  // namespace simhost
