// The headless window system's outward side: what stands in for the user's input and
// for what a user sees. Whoever drives a dialog (the stand-in host's automation) does it
// through these, as the Win32 automation drives a real dialog through user32.
#pragma once

#include "platform/dialog/WindowTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace headless_input {

// Called when the dialog has been shown (justOpened) and again each time its loop waits
// for input; it acts on the dialog through the functions below. Answers false when it
// has no more input to give: the loop then gives the dialog the close command, as a
// user who walks away, since nobody else ever will.
using Driver = std::function<bool(HWND dialog, bool justOpened)>;
// Replaces the driver; an empty one removes it, and a dialog then closes once shown.
void SetDriver(Driver driver);

// The user's input. Clicks on and typing into a disabled control do nothing.
void Click(HWND dialog, int controlId);
// The edit's whole text replaced, as WM_SETTEXT does; narrow, in code page 949.
void Type(HWND dialog, int controlId, const std::string& text);
// Down, up and, where the key makes one, its character, to the focused control.
void PressKey(HWND dialog, int virtualKey, bool alt);
void CloseCommand(HWND dialog);
bool HasEnded(HWND dialog);

// What the user sees; texts in UTF-8. Kind and place for whoever draws the dialog (a
// page): "button", "checkbox", "groupbox", "edit", "static" or "other"; the rectangle in
// dialog units, as the template gives it.
struct ControlView {
    int id = 0;
    std::string text;
    bool enabled = false;
    bool checked = false;
    std::string kind;
    int x = 0, y = 0, cx = 0, cy = 0;
};
struct DialogSize {
    int cx = 0;  // dialog units
    int cy = 0;
};
std::string Caption(HWND dialog);
int FocusedControlId(HWND dialog);               // 0: no control has the focus
std::vector<ControlView> Controls(HWND dialog);  // template order
DialogSize Size(HWND dialog);

}  // namespace headless_input
