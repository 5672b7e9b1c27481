// Plays scheduled dialog actions against a real dialog of this thread, from the host's
// side (linked into the stand-in host, not into the plug-in). A thread timer fires
// while the dialog's modal loop waits for messages; each tick plays one action as the
// input messages a user would cause, posted so that they travel through that loop and
// the dialog's PreTranslateMessage. When the actions run out the dialog is closed, and
// destroyed if it will not close, so a session never hangs.
#include "simhost/dialoguser/DialogAutomation.h"

#include "simhost/core/Win32Text.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr UINT kTickMilliseconds = 30;
constexpr int kCloseGraceTicks = 20;

struct Automation {
    std::vector<DialogAction> actions;
    std::size_t next = 0;
    HWND dialog = nullptr;
    UINT_PTR timer = 0;
    int closeTicks = 0;
    DialogObserver observer;
};

Automation& State() {
    static Automation automation;
    return automation;
}

std::string TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return simhost::Utf8FromWide(text);
}

bool HasClass(HWND window, const wchar_t* name) {
    wchar_t buffer[64] = {};
    GetClassNameW(window, buffer, 64);
    return lstrcmpiW(buffer, name) == 0;
}

int ControlId(HWND control) {
    const int id = GetDlgCtrlID(control);
    return id == 0xFFFF ? -1 : id;  // the id -1 of the template, seen as 16 bits
}

BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    if (HasClass(window, L"#32770") && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

DialogSnapshot Snapshot(HWND dialog) {
    DialogSnapshot snapshot;
    snapshot.caption = TextOf(dialog);
    const HWND focus = GetFocus();
    snapshot.focusedId = (focus != nullptr && IsChild(dialog, focus)) ? ControlId(focus) : 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const bool checked = HasClass(child, L"Button") &&
                             SendMessageW(child, BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED);
        snapshot.controls.push_back(
            {ControlId(child), TextOf(child), IsWindowEnabled(child) != FALSE, checked});
    }
    return snapshot;
}

void PostKey(HWND dialog, UINT key, bool alt) {
    HWND focus = GetFocus();
    HWND target = (focus != nullptr && (focus == dialog || IsChild(dialog, focus))) ? focus : dialog;
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    const LPARAM context = alt ? (LPARAM{1} << 29) : 0;
    const LPARAM down = 1 | scan | context;
    const LPARAM up = down | (LPARAM{1} << 30) | (LPARAM{1} << 31);
    PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, down);
    PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, key, up);
}

void Play(HWND dialog, const DialogAction& action) {
    switch (action.kind) {
        case DialogAction::Kind::Click: {
            HWND control = GetDlgItem(dialog, action.controlId);
            if (control == nullptr || !IsWindowEnabled(control)) return;
            if (HasClass(control, L"Button")) {
                // A group box is a button by class but takes no clicks.
                if ((GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX) return;
                PostMessageW(control, BM_CLICK, 0, 0);
            } else if (HasClass(control, L"Edit")) {
                SetFocus(control);
            }
            return;
        }
        case DialogAction::Kind::Type: {
            HWND control = GetDlgItem(dialog, action.controlId);
            if (control == nullptr || !IsWindowEnabled(control) || !HasClass(control, L"Edit")) return;
            SetFocus(control);
            const std::wstring text = simhost::WideFromCp949(action.text);
            SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            return;
        }
        case DialogAction::Kind::Key:
            if (action.key == "tab") PostKey(dialog, VK_TAB, false);
            if (action.key == "enter") PostKey(dialog, VK_RETURN, false);
            if (action.key == "escape") PostKey(dialog, VK_ESCAPE, false);
            if (action.key == "space") PostKey(dialog, VK_SPACE, false);
            if (action.key == "alt+f4") PostKey(dialog, VK_F4, true);
            return;
        case DialogAction::Kind::Close:
            PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            return;
    }
}

void Stop(Automation& state) {
    if (state.timer != 0) KillTimer(nullptr, state.timer);
    state.timer = 0;
    state.actions.clear();
    state.next = 0;
    state.dialog = nullptr;
    state.closeTicks = 0;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    Automation& state = State();
    try {
        if (state.dialog == nullptr) {
            EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&state.dialog));
            if (state.dialog == nullptr) return;  // not open yet
        }
        if (!IsWindow(state.dialog) || !IsWindowVisible(state.dialog)) {
            Stop(state);  // it has closed
            return;
        }
        if (state.closeTicks == 0 && state.observer) state.observer(Snapshot(state.dialog));
        if (state.next < state.actions.size()) {
            Play(state.dialog, state.actions[state.next++]);
        } else if (state.closeTicks++ == 0) {
            PostMessageW(state.dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else if (state.closeTicks > kCloseGraceTicks) {
            DestroyWindow(state.dialog);
        }
    } catch (...) {
        // An observer's failure must not cross user32; the dialog still gets closed.
        if (state.dialog != nullptr && IsWindow(state.dialog)) DestroyWindow(state.dialog);
        Stop(state);
    }
}

}  // namespace

void ScheduleDialogActions(std::vector<DialogAction> actions) {
    Automation& state = State();
    state.actions = std::move(actions);
    state.next = 0;
    state.dialog = nullptr;
    state.closeTicks = 0;
    if (state.timer == 0) state.timer = SetTimer(nullptr, 0, kTickMilliseconds, Tick);
}

void StopDialogActions() { Stop(State()); }

void SetDialogObserver(DialogObserver observer) { State().observer = std::move(observer); }
