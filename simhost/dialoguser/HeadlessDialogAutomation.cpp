// Plays scheduled dialog actions against a dialog of the headless window system, through
// its input side (headless_input), as the Win32 automation plays them through user32.
#include "simhost/dialoguser/DialogAutomation.h"
#include "simhost/dialoguser/HeadlessSnapshot.h"
#include "standin/headless/HeadlessInput.h"

#include <utility>

namespace {

struct Automation {
    std::vector<DialogAction> scheduled;  // for the next dialog that opens
    std::vector<DialogAction> playing;    // the open dialog's
    std::size_t next = 0;
    DialogObserver observer;
};

Automation& State() {
    static Automation automation;
    return automation;
}

void Notify(HWND dialog) {
    if (State().observer) State().observer(HeadlessSnapshot(dialog));
}

void Play(HWND dialog, const DialogAction& action) {
    switch (action.kind) {
        case DialogAction::Kind::Click:
            headless_input::Click(dialog, action.controlId);
            return;
        case DialogAction::Kind::Type:
            headless_input::Type(dialog, action.controlId, action.text);
            return;
        case DialogAction::Kind::Key:
            if (action.key == "tab") headless_input::PressKey(dialog, VK_TAB, false);
            if (action.key == "enter") headless_input::PressKey(dialog, VK_RETURN, false);
            if (action.key == "escape") headless_input::PressKey(dialog, VK_ESCAPE, false);
            if (action.key == "space") headless_input::PressKey(dialog, VK_SPACE, false);
            if (action.key == "alt+f4") headless_input::PressKey(dialog, VK_F4, true);
            return;
        case DialogAction::Kind::Close:
            headless_input::CloseCommand(dialog);
            return;
    }
}

// One action each time the dialog waits for input; none left: the dialog is closed.
bool Drive(HWND dialog, bool justOpened) {
    Automation& state = State();
    if (justOpened) {
        // The dialog that opens takes every scheduled action; a later one starts with none.
        state.playing = std::exchange(state.scheduled, {});
        state.next = 0;
        Notify(dialog);
    }
    if (state.next >= state.playing.size()) {
        state.playing.clear();
        return false;
    }
    Play(dialog, state.playing[state.next++]);
    if (!headless_input::HasEnded(dialog)) Notify(dialog);
    return true;
}

}  // namespace

DialogSnapshot HeadlessSnapshot(HWND dialog) {
    DialogSnapshot snapshot;
    snapshot.caption = headless_input::Caption(dialog);
    snapshot.focusedId = headless_input::FocusedControlId(dialog);
    for (const headless_input::ControlView& control : headless_input::Controls(dialog))
        snapshot.controls.push_back({control.id, control.text, control.enabled, control.checked});
    return snapshot;
}

void ScheduleDialogActions(std::vector<DialogAction> actions) {
    State().scheduled = std::move(actions);
    headless_input::SetDriver(Drive);
}

void StopDialogActions() {
    State().scheduled.clear();
    State().playing.clear();
    State().next = 0;
    headless_input::SetDriver(nullptr);
}

void SetDialogObserver(DialogObserver observer) { State().observer = std::move(observer); }
