// The settings dialog is modal towards the host as the platform's own modal dialogs are:
// owned by the host's active top-level window, which is disabled while the dialog lives
// and enabled and active again once it has gone. Under Wine with the real user32; the
// click on the host window is real X input (xdotool), since a posted message would reach
// a disabled window too.
#include "tests/dialog/DialogDriver.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr wchar_t kHostClass[] = L"OmTestHostWindow";

int gHostClicks = 0;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) ++gHostClicks;
    return DefWindowProcW(window, message, wParam, lParam);
}

BOOL CALLBACK TakeVisibleDialog(HWND window, LPARAM result) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (lstrcmpW(name, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
}

HWND FindOpenDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), TakeVisibleDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Handles this thread's messages until the condition holds, at most a few seconds.
template <typename Condition>
bool PumpUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

POINT CentreOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// What the dialog showed of its modality, seen from the host's side while it was open.
struct WhileOpen {
    bool seen = false;
    HWND owner = nullptr;
    bool hostEnabled = true;
};

class ModalOwnerTest : public SettingsDialogTest {
protected:
    void SetUp() override {
        SettingsDialogTest::SetUp();
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = HostProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kHostClass;
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
        RegisterClassW(&windowClass);
        host_ = CreateWindowExW(0, kHostClass, L"Host", WS_OVERLAPPEDWINDOW, 40, 40, 700, 520, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(host_, nullptr);
        ShowWindow(host_, SW_SHOW);
        SetForegroundWindow(host_);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == host_; }))
            << "the host window never became active";
        gHostClicks = 0;
    }
    void TearDown() override {
        if (host_ != nullptr) DestroyWindow(host_);
        UnregisterClassW(kHostClass, GetModuleHandleW(nullptr));
        SettingsDialogTest::TearDown();
    }

    // Watches the dialog while it is open: its owner and whether the host is enabled.
    void WatchModality() {
        SetDialogObserver([this](const DialogSnapshot&) {
            const HWND dialog = FindOpenDialog();
            if (dialog == nullptr || whileOpen_.seen) return;
            whileOpen_ = {true, GetWindow(dialog, GW_OWNER), IsWindowEnabled(host_) != FALSE};
        });
    }

    HWND host_ = nullptr;
    WhileOpen whileOpen_;
};

TEST_F(ModalOwnerTest, TheHostWindowOwnsTheDialogIsDisabledMeanwhileAndActiveAgainAfterEveryWayOut) {
    const struct {
        const char* way;
        std::vector<DialogAction> actions;
        INT_PTR result;
    } cases[] = {
        {"OK", {Click(kOk)}, IDOK},
        {"Cancel", {Click(kCancel)}, IDCANCEL},
        {"the close command", {CloseCommand()}, IDCANCEL},
        {"Alt+F4", {Key("alt+f4")}, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == host_; }));
        whileOpen_ = {};
        WatchModality();
        EXPECT_EQ(Open(c.actions), c.result);
        EXPECT_TRUE(whileOpen_.seen);
        EXPECT_EQ(whileOpen_.owner, host_);
        EXPECT_FALSE(whileOpen_.hostEnabled);
        EXPECT_TRUE(IsWindowEnabled(host_));
        EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == host_; }))
            << "the host window is not active again";
    }
}

TEST_F(ModalOwnerTest, WithNoActiveWindowTheDialogHasNoOwner) {
    DestroyWindow(host_);
    host_ = nullptr;
    ASSERT_TRUE(PumpUntil([] { return GetActiveWindow() == nullptr; }));
    WatchModality();
    EXPECT_EQ(Open({Click(kCancel)}), IDCANCEL);
    EXPECT_TRUE(whileOpen_.seen);
    EXPECT_EQ(whileOpen_.owner, nullptr);
}

// A Unix program of this machine, run from the Windows side (Wine starts it as it is).
DWORD RunUnix(const std::string& command, HANDLE* process) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::string line = "/bin/sh -c \"" + command + "\"";
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info)) {
        return GetLastError();
    }
    CloseHandle(info.hThread);
    *process = info.hProcess;
    return 0;
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".new";
    std::ofstream(temporary, std::ios::binary) << text;
    MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::string Position(POINT point) { return std::to_string(point.x) + " " + std::to_string(point.y); }

// What the timer below needs: it fires inside the dialog's modal loop.
struct ClickPlan {
    std::string positionsFile;
    HWND host = nullptr;
    POINT hostPoint{};
    WhileOpen* whileOpen = nullptr;
};
ClickPlan gPlan;

// Should the clicks not close the dialog (a click reached the host and raised it over OK),
// the dialog is closed after a while, so that the test fails instead of waiting.
void CALLBACK GiveUp(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (const HWND dialog = FindOpenDialog()) PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Once the dialog is shown: tells the clicker where to click, and notes the modality.
void CALLBACK PlanClicks(HWND, UINT, UINT_PTR id, DWORD) {
    const HWND dialog = FindOpenDialog();
    if (dialog == nullptr) return;
    KillTimer(nullptr, id);
    *gPlan.whileOpen = {true, GetWindow(dialog, GW_OWNER), IsWindowEnabled(gPlan.host) != FALSE};
    WriteFileAtomically(gPlan.positionsFile, Position(gPlan.hostPoint) + " " +
                                                 Position(CentreOf(GetDlgItem(dialog, kCheckBox))) + " " +
                                                 Position(CentreOf(GetDlgItem(dialog, kOk))) + "\n");
    SetTimer(nullptr, 0, 15000, GiveUp);
}

// A folder both sides name the same way: the Unix path that CTest gives, which Wine's
// programs reach through the drive of their working folder.
std::string SharedFolder() {
    const char* dir = std::getenv("TEST_TMPDIR");
    return dir != nullptr ? dir : "./";
}

// Real mouse clicks: on the host window while the dialog is open (nothing may reach it),
// on the dialog's check box (it flips), on OK (the dialog closes, after the clicks before
// it, as X input comes in order), then on the host window again once the dialog has gone
// (now it arrives, so the test sees clicks that do reach the window).
TEST_F(ModalOwnerTest, ARealClickOnTheHostWindowWhileTheDialogIsOpenReachesNothing) {
    const std::string dir = SharedFolder();
    const std::string positions = dir + "modal-click-positions";
    const std::string after = dir + "modal-click-after";
    DeleteFileA(positions.c_str());
    DeleteFileA(after.c_str());
    POINT hostPoint{600, 420};
    ClientToScreen(host_, &hostPoint);

    // Waits for each file (a condition, with a time limit), then clicks where it says.
    const std::string script =
        "wait_for() { i=0; while [ ! -s $1 ]; do i=$((i+1)); [ $i -gt 1000 ] && exit 3; sleep 0.02; done; }; "
        "wait_for '" +
        positions + "'; read hx hy cx cy ox oy < '" + positions +
        "'; "
        "xdotool mousemove $hx $hy click 1 mousemove $cx $cy click 1 mousemove $ox $oy click 1 || exit 4; "
        "wait_for '" +
        after + "'; xdotool mousemove $hx $hy click 1 || exit 5";
    HANDLE clicker = nullptr;
    ASSERT_EQ(RunUnix(script, &clicker), 0u) << "cannot start the clicks";

    gPlan = {positions, host_, hostPoint, &whileOpen_};
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, PlanClicks);
    ASSERT_NE(timer, 0u);

    ModuleResourceScope resources;
    OrdinateMarkerDlg dialog;
    const INT_PTR result = dialog.DoModal();  // ends by the real click on OK
    if (result == IDOK) dialog.SaveSettings();
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(whileOpen_.seen);
    EXPECT_EQ(whileOpen_.owner, host_);
    EXPECT_FALSE(whileOpen_.hostEnabled);
    EXPECT_EQ(gHostClicks, 0) << "a click on the disabled host window reached it";
    EXPECT_EQ(PluginValue("mIsCurLayer"), std::optional<std::string>("0")) << "the real click on the box";

    WriteFileAtomically(after, "go\n");
    EXPECT_TRUE(PumpUntil([] { return gHostClicks == 1; })) << "the click after the dialog did not arrive";
    // Wine gives no waitable handle for a Unix process; the clicks' effects above show
    // that they all happened, the first one in one xdotool command with the box and OK.
    CloseHandle(clicker);
}

}  // namespace
