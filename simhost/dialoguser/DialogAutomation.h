// Scripted user actions for the next settings dialog that opens. The stand-in host
// schedules them from a session script; the automation of the build's window system
// (headless or Win32) plays them. When the actions run out the dialog is cancelled, so a
// session never waits for a user.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct DialogAction {
    enum class Kind { Click, Type, Key, Close };
    Kind kind = Kind::Close;
    int controlId = 0;  // Click, Type: the control
    std::string text;   // Type: the control's whole new text (code page 949)
    std::string key;    // Key: "enter", "escape", "space", "tab", "alt+f4"
};

// Replaces any actions not yet played. The next dialog that opens takes them all;
// those left when it closes are dropped.
void ScheduleDialogActions(std::vector<DialogAction> actions);

// Drops the actions not yet played and stops waiting for a dialog: the next one that
// opens is the user's own (the window of ryn-host --window), never closed by the host.
// Natively a headless dialog has no user, so it still closes once shown.
void StopDialogActions();

// What the user sees, for tests and the host's journal.
struct DialogControlState {
    int id = 0;
    std::string text;  // UTF-8
    bool enabled = false;
    bool checked = false;
};

struct DialogSnapshot {
    std::string caption;                       // UTF-8
    int focusedId = 0;                         // 0: no control has the focus
    std::vector<DialogControlState> controls;  // in template order

    const DialogControlState* Find(int id) const {
        for (const DialogControlState& control : controls) {
            if (control.id == id) return &control;
        }
        return nullptr;
    }
};

// Called once the dialog is open and shown, then after each action that leaves it
// open. An empty function removes the observer.
using DialogObserver = std::function<void(const DialogSnapshot&)>;
void SetDialogObserver(DialogObserver observer);
