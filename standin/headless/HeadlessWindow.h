// The headless backend's windows: a dialog and its controls, made from a compiled
// template and changed only through the window-system functions and scripted actions.
#pragma once

#include "platform/dialog/WindowTypes.h"
#include "standin/resources/DialogTemplate.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

class CDialog;

enum class ControlKind { Dialog, PushButton, CheckBox, GroupBox, OtherButton, Edit, Static, Other };

struct HWND__ {
    HWND__* parent = nullptr;  // the dialog, for a control
    ControlKind kind = ControlKind::Other;
    int id = 0;
    std::uint32_t style = 0;
    // Where the template puts it, in dialog units (a dialog's own size for the dialog).
    int x = 0, y = 0, cx = 0, cy = 0;
    std::u16string text;  // as Windows keeps it; the narrow side converts with code page 949
    bool enabled = true;
    bool autoCheck = false;  // a check box that toggles itself when clicked
    UINT check = BST_UNCHECKED;
    // An edit's selection, offsets into text; equal ends are the caret.
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;

    // The dialog only.
    CDialog* owner = nullptr;
    std::vector<std::unique_ptr<HWND__>> children;  // template order, also tab order
    HWND__* focus = nullptr;
    HWND__* pressed = nullptr;     // a button held down with Space
    HWND__* charTarget = nullptr;  // where the character of the key just pressed goes
    bool ended = false;
    INT_PTR result = -1;
    std::exception_ptr error;  // from a handler; rethrown once the window is gone
};

std::unique_ptr<HWND__> BuildHeadlessDialog(const DialogTemplate& dialogTemplate);
// A dialog built from this template made as new again, its windows and their storage
// kept: opening a dialog costs no allocation then.
void ResetHeadlessDialog(HWND__& dialog, const DialogTemplate& dialogTemplate);
HWND__* FindChild(const HWND__& dialog, int controlId);
// The first control, in tab order after `from` (or from the start), that can take the focus.
HWND__* NextTabStop(const HWND__& dialog, const HWND__* from);
// Focus as the dialog manager gives it (Tab, the initial focus): an edit's whole
// text becomes selected, so that typing replaces it.
void FocusByDialogManager(HWND__& dialog, HWND__* control);
// An edit's text replaced as by WM_SETTEXT: the caret goes to the start.
void ReplaceEditText(HWND__& edit, std::u16string text);
