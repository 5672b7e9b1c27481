// What the dialog classes need of a window system. Two implementations: Win32
// (user32 under Windows or Wine) and headless (a model built from the same
// compiled template, driven by scripted user actions).
#pragma once

#include "platform/dialog/WindowTypes.h"

#include <string>

class CDialog;

namespace window_system {

// Creates the dialog from template `templateId` of the current resource module, with
// no owner window, runs it until EndModal and destroys it. The dialog's OnInitDialog
// runs during creation; every message is offered to its PreTranslateMessage first.
// Answers the end code, or -1 when the template is missing or the window cannot be
// made. An exception from the dialog's handlers ends the dialog and leaves here,
// after the window is gone.
INT_PTR RunModalDialog(int templateId, CDialog& dialog);
// Ends the loop of RunModalDialog with `result` once the current message is done.
void EndModal(HWND dialog, INT_PTR result);
// The dialog manager's share of a message (keyboard navigation, default buttons):
// true when it took the message.
bool HandleDialogMessage(HWND dialog, MSG* message);

HWND GetItem(HWND dialog, int controlId);
void SetText(HWND window, const char* text);
std::string GetText(HWND window);
// Answers whether the window was disabled before.
bool Enable(HWND window, bool enable);
void SetCheck(HWND dialog, int controlId, UINT state);
UINT GetCheck(HWND dialog, int controlId);

}  // namespace window_system
