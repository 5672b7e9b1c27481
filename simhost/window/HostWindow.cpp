// ryn-host --window on Windows: the stand-in host as a window a person uses. Each input
// becomes the session line it stands for, which is parsed like any script line and
// handed to the host through the session player, so the record reads back to exactly
// what was delivered. While any handler of the plug-in runs (the settings dialog's
// modal loop runs inside one) the window only paints.
#include "simhost/ExitCodes.h"
#include "simhost/WindowSession.h"
#include "simhost/window/DialogWatch.h"
#include "simhost/window/PickTargets.h"
#include "simhost/window/SessionRecording.h"
#include "simhost/window/WindowInfo.h"
#include "simhost/window/WindowPainter.h"
#include "simhost/window/WindowView.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace simhost {

bool WindowAvailable() { return true; }

namespace {

constexpr wchar_t kClassName[] = L"RynHostWindow";
constexpr int kClientWidth = 960;
constexpr int kClientHeight = 680;  // the status bar included
constexpr double kSnapPixels = 6.0;
constexpr double kWheelZoom = 1.2;  // per notch

std::wstring WideFromAnsi(const std::string& text) {
    if (text.empty()) return {};
    const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

ScreenRect RectOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

class HostWindow {
public:
    HostWindow(SimHost& host, SessionPlayer& player, SessionRecording& recording)
        : host_(host), player_(player), recording_(recording) {
        char path[1024] = {};
        const DWORD length = GetEnvironmentVariableA(kWindowInfoVariable, path, sizeof path);
        if (length > 0 && length < sizeof path) infoPath_ = path;
    }
    ~HostWindow() {
        if (window_ != nullptr) DestroyWindow(window_);
    }

    bool Create(const std::string& sessionName, std::string& error) {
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
        if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
            error = "cannot register the window class (error " + std::to_string(GetLastError()) + ")";
            return false;
        }
        RECT frame{0, 0, kClientWidth, kClientHeight};
        const DWORD style = WS_OVERLAPPEDWINDOW;
        AdjustWindowRect(&frame, style, FALSE);
        const std::wstring title =
            L"ryn-host: " + (sessionName.empty() ? L"OrdinateMarker" : WideFromAnsi(sessionName));
        window_ =
            CreateWindowExW(0, kClassName, title.c_str(), style, 20, 20, frame.right - frame.left,
                            frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);
        if (window_ == nullptr) {
            error = "cannot create the window (error " + std::to_string(GetLastError()) + ")";
            return false;
        }
        ShowWindow(window_, SW_SHOW);
        SetForegroundWindow(window_);
        SetActiveWindow(window_);
        SetFocus(window_);
        UpdateWindow(window_);
        return true;
    }

    void Play(const SessionScript& script) {
        playing_ = true;
        player_.Play(script);
        playing_ = false;
        started_ = true;
        FitView();
    }

    void Run() {
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        window_ = nullptr;
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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

    // A handler runs (the dialog's loop dispatches to this window too), the session is
    // being played, or an input is being handed over: paint only.
    bool Busy() const { return playing_ || performing_ || host_.HandlerRunning(); }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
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
                if (InDrawing(x, y)) Perform(kConfirmLine);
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
                if (wParam == VK_RETURN) Perform(kConfirmLine);
                if (wParam == VK_HOME) FitView();
                return 0;
            default:
                return DefWindowProcW(window_, message, wParam, lParam);
        }
    }

    static BOOL CALLBACK FindShownDialog(HWND window, LPARAM found) {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (lstrcmpW(name, L"#32770") != 0 || !IsWindowVisible(window) || !IsWindowEnabled(window))
            return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }

    static void BringUpDialog() {
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, reinterpret_cast<LPARAM>(&dialog));
        if (dialog == nullptr) return;
        SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(dialog);
    }

    int DrawingHeight() const {
        RECT client{};
        GetClientRect(window_, &client);
        return std::max<int>(client.bottom - WindowPainter::StatusHeight(), 1);
    }
    bool InDrawing(int, int y) const { return y < DrawingHeight(); }

    void FitView() {
        RECT client{};
        GetClientRect(window_, &client);
        view_ = WindowView::Fit(BuildDrawingScene(host_).bounds, client.right, DrawingHeight());
        fitted_ = started_;
        ViewChanged();
    }

    void ViewChanged() {
        WriteInfo();
        Invalidate();
    }

    void Invalidate() { InvalidateRect(window_, nullptr, FALSE); }

    void Moved(int x, int y) {
        if (!tracking_) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
            tracking_ = TrackMouseEvent(&track) != FALSE;
        }
        if (panning_) {
            view_.Pan(x - panFrom_.x, y - panFrom_.y);
            panFrom_ = {x, y};
            cursor_ = {x, y};
            ViewChanged();
            return;
        }
        cursor_ = {x, y};
        cursorInside_ = InDrawing(x, y);
        Invalidate();
        if (!cursorInside_) return;
        // Windows also reports a motion when nothing moved (a window shown or gone under
        // the cursor): only a new position is a motion of the person's.
        if (lastMotion_ && lastMotion_->x == x && lastMotion_->y == y) return;
        lastMotion_ = POINT{x, y};
        const ScenePoint at = view_.ToDrawing(x, y);
        Perform(MoveLine(at.x, at.y));
    }

    void Picked(int x, int y) {
        const ScenePoint at = view_.ToDrawing(x, y);
        const int mask = host_.EventMask();
        const bool elementsFirst = (mask & EVENT_MASK_SHAPE) != 0 && (mask & EVENT_MASK_POINT) == 0;
        const PickChoice choice =
            ChoosePick(BuildDrawingScene(host_), at.x, at.y, kSnapPixels / view_.Scale(), elementsFirst);
        Perform(choice.kind == PickChoice::Kind::Element
                    ? ElementPickLine(choice.elementId, choice.x, choice.y)
                    : PickLine(choice.x, choice.y));
    }

    // The person's input as the session line it stands for, parsed as any script line,
    // played, and recorded after the dialog actions it led to.
    void Perform(const std::string& line) {
        const SessionScript parsed = ParseSession(line);
        if (!parsed.errors.empty() || parsed.steps.size() != 1) {
            host_.Note("note: the window made a line it cannot read back: " + line);
            return;
        }
        // Busy until handed over, also should anything throw on the way.
        struct Performing {
            HostWindow& window;
            explicit Performing(HostWindow& w) : window(w) { window.performing_ = true; }
            ~Performing() {
                window.performing_ = false;
                try {
                    window.watch_.End();
                } catch (...) {
                }
            }
        } performing(*this);
        host_.Note("window: " + line);
        watch_.Begin(
            [this](const DialogAction& action) { host_.Note("window: " + DialogActionLine(action)); },
            [this] { WriteInfo(); });
        player_.PlayLive(parsed.steps.front());
        std::vector<std::string> lines;
        for (const DialogAction& action : watch_.End()) lines.push_back(DialogActionLine(action));
        lines.push_back(line);
        recording_.Append(lines);
        ++inputs_;
        WriteInfo();
        Invalidate();
        // A dialog with no owner leaves no window active when it goes: this one takes the keys again.
        if (GetActiveWindow() == nullptr) SetActiveWindow(window_);
    }

    void Paint() {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window_, &paint);
        RECT client{};
        GetClientRect(window_, &client);
        // Drawn off the screen first, so that a moving cursor does not flicker.
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap =
            CreateCompatibleBitmap(dc, std::max<int>(client.right, 1), std::max<int>(client.bottom, 1));
        HGDIOBJ old = SelectObject(memory, bitmap);
        WindowOverlay overlay;
        overlay.messages = host_.Messages();
        overlay.echo = host_.Echo();
        overlay.cursorInside = cursorInside_;
        overlay.cursorPixel = cursor_;
        overlay.cursor = view_.ToDrawing(cursor_.x, cursor_.y);
        painter_.Paint(memory, client.right, client.bottom, BuildDrawingScene(host_), view_, overlay);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        EndPaint(window_, &paint);
        if (paintedInputs_ != inputs_) {
            paintedInputs_ = inputs_;
            WriteInfo();
        }
    }

    // For the tests and the screenshot script (OM_WINDOW_INFO): replaced as a whole, and
    // only once the session has been played and the view fitted, when the person may begin.
    void WriteInfo() {
        if (infoPath_.empty() || window_ == nullptr || !started_) return;
        WindowInfo info;
        RECT frame{};
        GetWindowRect(window_, &frame);
        info.frame = RectOf(frame);
        POINT origin{0, 0};
        ClientToScreen(window_, &origin);
        RECT client{};
        GetClientRect(window_, &client);
        info.client = {origin.x, origin.y, client.right, DrawingHeight()};
        info.offsetX = view_.OffsetX();
        info.offsetY = view_.OffsetY();
        info.scale = view_.Scale();
        info.inputs = paintedInputs_;
        if (HWND dialog = watch_.ShownDialog()) {
            RECT rect{};
            GetWindowRect(dialog, &rect);
            info.dialogOpen = true;
            info.dialog = RectOf(rect);
            for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                GetWindowRect(child, &rect);
                const int id = GetDlgCtrlID(child);
                info.controls.push_back({id == 0xFFFF ? -1 : id, RectOf(rect)});
            }
            FindCloseBox(dialog, info);
        }
        const std::string temporary = infoPath_ + ".new";
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        if (file == nullptr) return;
        const std::string text = WindowInfoText(info);
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        if (std::fclose(file) == 0 && written)
            MoveFileExA(temporary.c_str(), infoPath_.c_str(), MOVEFILE_REPLACE_EXISTING);
    }

    // Where the window system draws the dialog's close box: the middle of the points of
    // its caption's right end that hit-test as the close box.
    static void FindCloseBox(HWND dialog, WindowInfo& info) {
        RECT rect{};
        GetWindowRect(dialog, &rect);
        int left = rect.right, right = rect.left, top = rect.bottom, bottom = rect.top;
        for (int y = rect.top; y < std::min<int>(rect.top + 48, rect.bottom); y += 2) {
            for (int x = rect.right - 1; x > std::max<int>(rect.right - 64, rect.left); x -= 2) {
                if (SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != HTCLOSE) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (left > right) return;
        info.closeBoxKnown = true;
        info.closeX = (left + right) / 2;
        info.closeY = (top + bottom) / 2;
    }

    SimHost& host_;
    SessionPlayer& player_;
    SessionRecording& recording_;
    DialogWatch watch_;
    WindowPainter painter_;
    WindowView view_;
    HWND window_ = nullptr;
    std::string infoPath_;
    bool playing_ = false;
    bool started_ = false;
    bool performing_ = false;
    bool fitted_ = false;
    bool tracking_ = false;
    bool cursorInside_ = false;
    bool panning_ = false;
    POINT cursor_{};
    POINT panFrom_{};
    std::optional<POINT> lastMotion_;
    int inputs_ = 0;
    int paintedInputs_ = -1;
};

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int RunWindowSession(SimHost& host, SessionPlayer& player, const SessionScript& script,
                     const WindowRequest& request, std::string& error) {
    SessionRecording recording;
    if (!request.recordPath.empty() && !recording.Open(request.recordPath, request.sessionText, error))
        return kExitFailure;
    HostWindow window(host, player, recording);
    if (!window.Create(BaseName(request.sessionPath), error)) return kExitFailure;
    window.Play(script);
    if (player.DialogActionsPending()) {
        // A replay of the record would give them to the person's first dialog.
        error =
            "the session ends with dialog actions that no dialog took; the window cannot keep them for a "
            "dialog of yours";
        return kExitRefused;
    }
    // From here on a dialog that opens is the person's.
    StopDialogActions();
    window.Run();
    if (!recording.Close(error)) return kExitFailure;
    return kExitOk;
}

}  // namespace simhost
