// The Win32 window system: a modeless dialog made from the current resource module's
// template, run by our own modal loop so that the dialog's PreTranslateMessage sees every
// message before IsDialogMessage does, and modal towards the host as the platform's own
// modal dialogs are: owned by the root of the thread's active window, which is disabled
// while the dialog lives and enabled and active again when it goes.
#include "platform/dialog/CDialog.h"
#include "platform/dialog/ResourceLookup.h"
#include "platform/dialog/WindowSystem.h"

#include <exception>
#include <vector>

namespace {

struct ModalState {
    explicit ModalState(CDialog& owner) : dialog(&owner) {}
    CDialog* dialog;
    bool ended = false;
    INT_PTR result = -1;
    std::exception_ptr error;  // from a handler; rethrown once the window is gone
};

ModalState* StateOf(HWND window) {
    return reinterpret_cast<ModalState*>(GetWindowLongPtrW(window, DWLP_USER));
}

void Fail(ModalState& state) {
    if (!state.error) state.error = std::current_exception();
    state.ended = true;
    state.result = -1;
}

// No exception may cross user32's frames: each is caught here and ends the dialog.
INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* state = reinterpret_cast<ModalState*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        DialogWindowLink::Attach(*state->dialog, window);
        try {
            return state->dialog->OnInitDialog();
        } catch (...) {
            Fail(*state);
            return FALSE;
        }
    }
    ModalState* state = StateOf(window);
    if (state == nullptr) return FALSE;
    switch (message) {
        case WM_COMMAND:
            try {
                return state->dialog->OnCmdMsg(HIWORD(wParam), LOWORD(wParam)) ? TRUE : FALSE;
            } catch (...) {
                Fail(*state);
                return TRUE;
            }
        case WM_DESTROY:
            // Destroyed from outside (say, by the session's automation): the loop must not wait on.
            if (!state->ended) {
                state->ended = true;
                state->result = -1;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

void RunLoop(ModalState& state) {
    while (!state.ended) {
        MSG message;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));  // the quit belongs to the host's loop
            state.result = -1;
            return;
        }
        if (got == -1) {
            state.result = -1;
            return;
        }
        BOOL taken = FALSE;
        try {
            taken = state.dialog->PreTranslateMessage(&message);
        } catch (...) {
            Fail(state);
            return;
        }
        if (!taken) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// The owner of a modal dialog: the top-level window the user works in, if any.
HWND ModalOwner() {
    HWND active = GetActiveWindow();
    return active != nullptr ? GetAncestor(active, GA_ROOT) : nullptr;
}

// The owner is out of use while the dialog lives, and comes back as the dialog goes, as
// with EndDialog: enabled first, then the dialog hidden without activating anything else,
// then the owner made the active window if the dialog was.
class DisabledOwner {
public:
    explicit DisabledOwner(HWND owner) : owner_(owner) {
        // A window that was disabled already (by a dialog of the host's) stays so.
        if (owner_ != nullptr) wasDisabled_ = EnableWindow(owner_, FALSE) != FALSE;
    }
    ~DisabledOwner() {
        if (owner_ != nullptr && !wasDisabled_) EnableWindow(owner_, TRUE);
    }
    DisabledOwner(const DisabledOwner&) = delete;
    DisabledOwner& operator=(const DisabledOwner&) = delete;

    // Before the dialog is destroyed.
    void GiveBack(HWND dialog) {
        const bool dialogWasActive = GetActiveWindow() == dialog;
        if (owner_ != nullptr && !wasDisabled_) EnableWindow(owner_, TRUE);
        SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        if (owner_ != nullptr && dialogWasActive) SetForegroundWindow(owner_);
        owner_ = nullptr;
    }

private:
    HWND owner_;
    bool wasDisabled_ = false;
};

}  // namespace

namespace window_system {

INT_PTR RunModalDialog(int templateId, CDialog& dialog) {
    ModalState state(dialog);
    HINSTANCE module = static_cast<HINSTANCE>(const_cast<void*>(CurrentResourceModule()));
    const HWND owner = ModalOwner();
    HWND window = CreateDialogParamW(module, MAKEINTRESOURCEW(templateId), owner, DialogProc,
                                     reinterpret_cast<LPARAM>(&state));
    if (window != nullptr) {
        DisabledOwner disabled(owner);
        if (!state.ended) {
            ShowWindow(window, SW_SHOW);
            SetForegroundWindow(window);
            RunLoop(state);
        }
        state.ended = true;
        disabled.GiveBack(window);
        DestroyWindow(window);
    }
    DialogWindowLink::Detach(dialog);
    if (state.error) std::rethrow_exception(state.error);
    return window != nullptr ? state.result : -1;
}

void EndModal(HWND dialog, INT_PTR result) {
    ModalState* state = dialog != nullptr ? StateOf(dialog) : nullptr;
    if (state == nullptr) return;
    state->ended = true;
    state->result = result;
    PostMessageW(dialog, WM_NULL, 0, 0);  // GetMessage wakes up and the loop sees the flag
}

bool HandleDialogMessage(HWND dialog, MSG* message) {
    return dialog != nullptr && IsDialogMessageW(dialog, message) != FALSE;
}

HWND GetItem(HWND dialog, int controlId) {
    return dialog != nullptr ? GetDlgItem(dialog, controlId) : nullptr;
}

void SetText(HWND window, const char* text) {
    if (window != nullptr) SetWindowTextA(window, text);
}

std::string GetText(HWND window) {
    if (window == nullptr) return {};
    std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    const int length = GetWindowTextA(window, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
}

bool Enable(HWND window, bool enable) {
    return window != nullptr && EnableWindow(window, enable ? TRUE : FALSE) != FALSE;
}

void SetCheck(HWND dialog, int controlId, UINT state) {
    if (dialog != nullptr) CheckDlgButton(dialog, controlId, state);
}

UINT GetCheck(HWND dialog, int controlId) {
    return dialog != nullptr ? IsDlgButtonChecked(dialog, controlId) : BST_UNCHECKED;
}

}  // namespace window_system
