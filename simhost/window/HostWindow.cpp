// The host window's messages, each handled or left to the window system by whether the
// person may act now, and the view of the drawing they change.
#include "simhost/window/HostWindow.h"
#include "simhost/scene/SceneBuilder.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

namespace simhost {
namespace {

// Raised to the fraction of a notch turned: a wheel delta of 120 multiplies the scale by 1.2, -120
// divides it by 1.2, and 60 from a finer wheel gives about 1.095.
constexpr double kWheelZoom = 1.2;  // per notch

}  // namespace

HostWindow::HostWindow(SimHost& host, SessionPlayer& player, SessionRecording& recording)
    : host_(host), player_(player), recording_(recording), person_(host, player, Screen()) {
    char path[1024] = {};
    const DWORD length = GetEnvironmentVariableA(kWindowInfoVariable, path, sizeof path);
    if (length > 0 && length < sizeof path) infoPath_ = path;
}

// Run sets window_ to null once its loop ends, so this destroys only a window whose loop never ran
// to its end.
HostWindow::~HostWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
}

// While playing_ is set, Busy keeps the person's input out of the session. started_ must be set
// before FitView: that fit is then the one that counts, and its WriteInfo is the first that may
// write the file.
void HostWindow::Play(const SessionScript& script) {
    playing_ = true;
    player_.Play(script);
    playing_ = false;
    started_ = true;
    FitView();
}

void HostWindow::Run() {
    MSG message;
    // GetMessageW gives 0 for WM_QUIT, which WM_DESTROY posts, and -1 on an error; both end the
    // loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    window_ = nullptr;
}

LRESULT CALLBACK HostWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object arrives as the last argument of CreateWindowExW. window_ is set here already,
    // because messages such as WM_SIZE come before that call returns and their handlers use it.
    // What arrives earlier still finds no object and goes to DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<HostWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    try {
        return self->Handle(message, wParam, lParam);
    } catch (...) {
        // Nothing may cross user32; the input that failed is lost, the window goes on.
        return 0;
    }
}

bool HostWindow::Busy() const { return playing_ || person_.Busy(); }

LRESULT HostWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            if (!fitted_) FitView();
            WriteInfo();
            return 0;
        case WM_MOVE:
            WriteInfo();
            return 0;
        case WM_CLOSE:
            if (!Busy()) DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_CAPTURECHANGED:
            panning_ = false;
            return 0;
        case WM_MOUSELEAVE:
            tracking_ = false;
            cursorInside_ = false;
            Invalidate();
            return 0;
        case WM_MOUSEACTIVATE:
            // As for a disabled owner: a click here while the dialog is open brings the
            // dialog forward, and this window neither comes up over it nor gets the click.
            if (!Busy()) return MA_ACTIVATE;
            BringUpDialog();
            return MA_NOACTIVATEANDEAT;
        default:
            break;
    }
    if (Busy()) {
        if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) return 0;
        if (message >= WM_KEYFIRST && message <= WM_KEYLAST) return 0;
        return DefWindowProcW(window_, message, wParam, lParam);
    }
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message) {
        case WM_MOUSEMOVE:
            Moved(x, y);
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(window_);
            if (InDrawing(x, y)) Picked(x, y);
            return 0;
        case WM_RBUTTONDOWN:
            SetFocus(window_);
            if (InDrawing(x, y)) Handed(person_.Confirm());
            return 0;
        case WM_MBUTTONDOWN:
            panning_ = true;
            panFrom_ = {x, y};
            SetCapture(window_);
            return 0;
        case WM_MBUTTONUP:
            if (panning_) ReleaseCapture();
            return 0;
        case WM_MOUSEWHEEL: {
            POINT at{x, y};  // screen coordinates for this message
            ScreenToClient(window_, &at);
            view_.ZoomAbout(at.x, at.y, std::pow(kWheelZoom, GET_WHEEL_DELTA_WPARAM(wParam) / 120.0));
            ViewChanged();
            return 0;
        }
        case WM_KEYDOWN:
            if ((lParam & (LPARAM{1} << 30)) != 0) return 0;  // held down: once
            if (wParam == VK_RETURN) Handed(person_.Confirm());
            if (wParam == 'Z' && GetKeyState(VK_CONTROL) < 0) Handed(person_.Undo());
            if (wParam == VK_HOME) FitView();
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

BOOL CALLBACK HostWindow::FindShownDialog(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // #32770 is the window class of system dialogs. A disabled one is passed over, as a dialog is
    // while a modal box it owns is open, so that the one able to take input is found. Returning
    // FALSE ends the enumeration at the first match.
    if (lstrcmpW(name, L"#32770") != 0 || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void HostWindow::BringUpDialog() {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, reinterpret_cast<LPARAM>(&dialog));
    // Busy also holds while no dialog is open, for instance while a session is played.
    if (dialog == nullptr) return;
    SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(dialog);
}

int HostWindow::DrawingHeight() const {
    RECT client{};
    GetClientRect(window_, &client);
    // The status bar takes the bottom of the client area. A minimized window has a client height
    // of 0, so at least 1 is returned to keep the fit from a zero or negative height.
    return std::max<int>(client.bottom - WindowPainter::StatusHeight(), 1);
}

bool HostWindow::InDrawing(int, int y) const { return y < DrawingHeight(); }

void HostWindow::FitView() {
    RECT client{};
    GetClientRect(window_, &client);
    const DrawingScene scene = BuildDrawingScene(host_);
    view_ = WindowView::Fit(WholeContent(scene), client.right, DrawingHeight());
    // NewContent's result is dropped here; it is called for the set it is handed. Starting that
    // set afresh with the whole drawing in view leaves KeepInView to deal with what comes later.
    seenDimensions_.clear();
    NewContent(scene, seenDimensions_);
    // A fit made before the session was played is provisional, so WM_SIZE may repeat it.
    fitted_ = started_;
    ViewChanged();
}

void HostWindow::KeepInView() {
    RECT client{};
    GetClientRect(window_, &client);
    if (view_.KeepShown(NewContent(BuildDrawingScene(host_), seenDimensions_), client.right, DrawingHeight()))
        ViewChanged();
}

void HostWindow::ViewChanged() {
    WriteInfo();
    Invalidate();
}

void HostWindow::Invalidate() { InvalidateRect(window_, nullptr, FALSE); }

}  // namespace simhost
