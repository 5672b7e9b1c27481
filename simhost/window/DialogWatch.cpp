#include "simhost/window/DialogWatch.h"

#include "simhost/core/Win32Text.h"

#include <map>
#include <string>
#include <utility>

namespace simhost {
namespace {

struct WatchState {
    HHOOK getMessage = nullptr;
    HHOOK callWndProc = nullptr;
    bool watching = false;
    HWND dialog = nullptr;
    bool painted = false;
    DialogActionLog log;
    std::function<void()> shown;
    unsigned long serial = 0;  // messages taken from the queue so far
    // The message being handled is the person's key or click in the dialog: only then is a
    // button's BN_CLICKED theirs (the one that the dialog posts itself on its close command
    // is not).
    bool personInput = false;
    unsigned long closeSerial = 0;  // a close seen by both hooks is one close
    bool altF4 = false;             // Alt+F4 pressed: the close command that follows is its
};

// One state for the process, since a hook procedure is given no pointer of its caller's through
// which to reach an object.
WatchState& State() {
    static WatchState state;
    return state;
}

bool HasClass(HWND window, const wchar_t* name) {
    wchar_t buffer[64] = {};
    GetClassNameW(window, buffer, 64);
    return lstrcmpiW(buffer, name) == 0;
}

bool InDialog(const WatchState& state, HWND window) {
    return state.dialog != nullptr && window != nullptr &&
           (window == state.dialog || IsChild(state.dialog, window));
}

bool IsInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

std::string NarrowText(HWND window) {
    // The ANSI form: the bytes the plug-in's dialog reads (code page 949 on a Korean Windows).
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    // The buffer has room for the terminating null, which the returned length leaves out; a failed
    // read gives an empty text.
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return Cp949FromWide(text);
}

std::map<int, std::string> EditTexts(HWND dialog) {
    std::map<int, std::string> texts;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (HasClass(child, L"Edit")) texts[GetDlgCtrlID(child)] = NarrowText(child);
    }
    return texts;
}

void CloseCommand(WatchState& state) {
    // The serial moves on only when a message is taken from the queue, so a second sighting under
    // the same serial is the same close.
    if (state.closeSerial == state.serial) return;
    state.closeSerial = state.serial;
    // Clearing the flag here lets one Alt+F4 explain one close; a later close by the box is logged
    // as such.
    if (std::exchange(state.altF4, false)) {
        state.log.Key("alt+f4");
    } else {
        state.log.CloseCommand();
    }
}

void Taken(WatchState& state, const MSG& message) {
    ++state.serial;
    const bool ours = InDialog(state, message.hwnd);
    // Set anew for each message taken, so it also covers whatever is sent while that message is
    // handled: a mouse release on a button sends BN_CLICKED before the next message is taken.
    state.personInput = ours && IsInput(message.message);
    if (!ours) return;
    if (message.message == WM_PAINT && !state.painted) {
        // Set before the callback, so that ShownDialog already answers with the dialog from inside
        // it.
        state.painted = true;
        if (state.shown) state.shown();
    }
    if (message.message == WM_KEYDOWN) {
        // Bit 30 is set when the key was already down. Holding Enter or Escape therefore counts
        // once, while each repeat of Tab counts, as each moves the focus again.
        const bool repeat = (message.lParam & (LPARAM{1} << 30)) != 0;
        const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        if (message.wParam == VK_RETURN && !repeat) state.log.Key("enter");
        if (message.wParam == VK_ESCAPE && !repeat) state.log.Key("escape");
        if (message.wParam == VK_TAB && !shift && !control) state.log.Key("tab");
    }
    // Bit 29 says that Alt is held; a system key message can also come without it, when no window
    // has the keyboard focus.
    if (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4 &&
        (message.lParam & (LPARAM{1} << 29)) != 0)
        state.altF4 = true;
    // Windows uses the low four bits of a system command itself, so they are masked off before
    // comparing.
    if (message.message == WM_SYSCOMMAND && message.hwnd == state.dialog &&
        (message.wParam & 0xFFF0) == SC_CLOSE)
        CloseCommand(state);
}

void Sent(WatchState& state, const CWPSTRUCT& message) {
    // #32770 is the window class of standard dialogs. While one is followed, another that is
    // shown, such as a message box, does not replace it.
    if (message.message == WM_SHOWWINDOW && message.wParam != FALSE && state.dialog == nullptr &&
        HasClass(message.hwnd, L"#32770")) {
        // Shown once its OnInitDialog has filled it: the edits hold the dialog's own texts.
        state.dialog = message.hwnd;
        state.painted = false;
        state.altF4 = false;
        state.log.Opened(EditTexts(message.hwnd));
        return;
    }
    if (state.dialog == nullptr || message.hwnd != state.dialog) return;
    switch (message.message) {
        case WM_COMMAND: {
            const auto control = reinterpret_cast<HWND>(message.lParam);
            // Without a control handle the command comes from a menu or an accelerator.
            if (control == nullptr) return;
            const int id = LOWORD(message.wParam);
            const int notification = HIWORD(message.wParam);
            // Notification codes have meaning only per control class, and BN_CLICKED is 0, so the
            // class is checked as well.
            if (notification == BN_CLICKED && state.personInput && HasClass(control, L"Button"))
                state.log.Clicked(id);
            // EN_CHANGE comes after the edit has taken the change, so the text read here is the
            // new one.
            if (notification == EN_CHANGE && HasClass(control, L"Edit"))
                state.log.EditChanged(id, NarrowText(control));
            return;
        }
        case WM_SYSCOMMAND:
            if ((message.wParam & 0xFFF0) == SC_CLOSE) CloseCommand(state);
            return;
        case WM_DESTROY:
            // Cleared before the callback, which thus finds ShownDialog null; it is called here
            // only if the dialog had been painted.
            state.dialog = nullptr;
            state.personInput = false;
            if (state.painted && state.shown) state.shown();
            state.painted = false;
            return;
        default:
            return;
    }
}

// No exception may cross user32: what cannot be observed is not recorded.
LRESULT CALLBACK GetMessageHook(int code, WPARAM removal, LPARAM message) {
    WatchState& state = State();
    // A message only peeked at and left in the queue passes this hook too; counting removals alone
    // keeps it from being recorded twice.
    if (code == HC_ACTION && removal == PM_REMOVE && state.watching) {
        try {
            Taken(state, *reinterpret_cast<const MSG*>(message));
        } catch (...) {
        }
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

LRESULT CALLBACK CallWndProcHook(int code, WPARAM sentByThisThread, LPARAM message) {
    WatchState& state = State();
    if (code == HC_ACTION && state.watching) {
        try {
            Sent(state, *reinterpret_cast<const CWPSTRUCT*>(message));
        } catch (...) {
        }
    }
    return CallNextHookEx(nullptr, code, sentByThisThread, message);
}

}  // namespace

DialogWatch::DialogWatch() {
    WatchState& state = State();
    const DWORD thread = GetCurrentThreadId();
    // A null module is right for a hook procedure in this process on one of its own threads. Only
    // this thread is hooked, so the dialog must run on it.
    state.getMessage = SetWindowsHookExW(WH_GETMESSAGE, GetMessageHook, nullptr, thread);
    state.callWndProc = SetWindowsHookExW(WH_CALLWNDPROC, CallWndProcHook, nullptr, thread);
}

DialogWatch::~DialogWatch() {
    WatchState& state = State();
    // The hooks go before the state is reset, since the reset loses their handles.
    if (state.getMessage != nullptr) UnhookWindowsHookEx(state.getMessage);
    if (state.callWndProc != nullptr) UnhookWindowsHookEx(state.callWndProc);
    state = WatchState();
}

bool DialogWatch::Installed() const {
    return State().getMessage != nullptr && State().callWndProc != nullptr;
}

void DialogWatch::Begin(DialogActionLog::Sink sink, std::function<void()> shown) {
    WatchState& state = State();
    // A fresh log drops actions left from an earlier watch. The serials run on, as only their
    // equality matters.
    state.log = DialogActionLog(std::move(sink));
    state.shown = std::move(shown);
    state.dialog = nullptr;
    state.painted = false;
    state.personInput = false;
    state.altF4 = false;
    state.watching = true;
}

std::vector<DialogAction> DialogWatch::End() {
    WatchState& state = State();
    state.watching = false;
    state.dialog = nullptr;
    state.painted = false;
    state.shown = nullptr;
    // Take flushes typing still pending, which calls the sink once more, so whatever the sink uses
    // must live until End returns.
    return state.log.Take();
}

HWND DialogWatch::ShownDialog() const {
    const WatchState& state = State();
    return state.painted ? state.dialog : nullptr;
}

}  // namespace simhost
