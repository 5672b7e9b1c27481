/*
 * Turns a parsed dialog template into a tree of window records, and answers the questions of
 * lookup, tab order and focus asked about that tree. Building only allocates the records;
 * resetting fills them in, so a fresh dialog and a reused one take the same path to the same
 * state. The dialog owns its controls, which point back to it through `parent`.
 */
#include "standin/headless/HeadlessWindow.h"

#include <utility>

namespace {

constexpr std::uint32_t kWsTabStop = 0x00010000;
constexpr std::uint32_t kWsDisabled = 0x08000000;
constexpr std::uint32_t kWsVisible = 0x10000000;
constexpr std::uint32_t kBsTypeMask = 0x0F;

// Ignores ASCII case by lowering `name` alone, so `ascii` must be given in lower case. "EDIT"
// matches "edit"; "edits" fails at the final length check.
bool SameClassName(const std::u16string& name, const char* ascii) {
    std::size_t i = 0;
    for (; ascii[i] != '\0'; ++i) {
        if (i >= name.size()) return false;
        char16_t c = name[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != static_cast<char16_t>(ascii[i])) return false;
    }
    return i == name.size();
}

ControlKind KindOf(const DialogItemTemplate& item) {
    const TemplateName& cls = item.windowClass;
    // The class text counts only when the ordinal is negative; otherwise the number decides.
    const bool button = cls.ordinal == 0x80 || (cls.ordinal < 0 && SameClassName(cls.text, "button"));
    if (button) {
        switch (item.style & kBsTypeMask) {
            case 0x0:  // BS_PUSHBUTTON
            case 0x1:  // BS_DEFPUSHBUTTON
                return ControlKind::PushButton;
            case 0x2:  // BS_CHECKBOX
            case 0x3:  // BS_AUTOCHECKBOX
                return ControlKind::CheckBox;
            case 0x7:  // BS_GROUPBOX
                return ControlKind::GroupBox;
            default:
                return ControlKind::OtherButton;
        }
    }
    if (cls.ordinal == 0x81 || (cls.ordinal < 0 && SameClassName(cls.text, "edit"))) return ControlKind::Edit;
    if (cls.ordinal == 0x82 || (cls.ordinal < 0 && SameClassName(cls.text, "static")))
        return ControlKind::Static;
    return ControlKind::Other;
}

bool CanTakeFocus(const HWND__& control) {
    // Tests `enabled` and not the style bit, because enabling or disabling a control later leaves
    // its style as the template gave it.
    return (control.style & kWsTabStop) != 0 && (control.style & kWsVisible) != 0 && control.enabled;
}

}  // namespace

namespace {

// Every field as a new window has it; the text's and the children's storage stays.
void MakeNew(HWND__& window) {
    // Both are moved out first because the assignment below would free them. Clearing the text
    // drops its characters but can keep its buffer.
    std::u16string text = std::move(window.text);
    std::vector<std::unique_ptr<HWND__>> children = std::move(window.children);
    window = HWND__();
    text.clear();
    window.text = std::move(text);
    window.children = std::move(children);
}

}  // namespace

std::unique_ptr<HWND__> BuildHeadlessDialog(const DialogTemplate& dialogTemplate) {
    auto dialog = std::make_unique<HWND__>();
    dialog->children.reserve(dialogTemplate.items.size());
    for (std::size_t i = 0; i < dialogTemplate.items.size(); ++i)
        dialog->children.push_back(std::make_unique<HWND__>());
    ResetHeadlessDialog(*dialog, dialogTemplate);
    return dialog;
}

// The dialog must have been built from a template with as many items: children are matched by
// index, with no check.
void ResetHeadlessDialog(HWND__& dialog, const DialogTemplate& dialogTemplate) {
    MakeNew(dialog);
    dialog.kind = ControlKind::Dialog;
    dialog.style = dialogTemplate.style;
    dialog.cx = dialogTemplate.cx;
    dialog.cy = dialogTemplate.cy;
    dialog.text.assign(dialogTemplate.caption);
    dialog.enabled = (dialogTemplate.style & kWsDisabled) == 0;
    for (std::size_t i = 0; i < dialogTemplate.items.size(); ++i) {
        const DialogItemTemplate& item = dialogTemplate.items[i];
        HWND__& control = *dialog.children[i];
        MakeNew(control);
        control.parent = &dialog;
        control.kind = KindOf(item);
        control.id = item.id;
        control.style = item.style;
        control.x = item.x;
        control.y = item.y;
        control.cx = item.cx;
        control.cy = item.cy;
        control.text.assign(item.text.text);
        control.enabled = (item.style & kWsDisabled) == 0;
        // The kind is tested too, since the same low style bits mean other things for other window
        // classes.
        control.autoCheck = control.kind == ControlKind::CheckBox && (item.style & kBsTypeMask) == 0x3;
    }
}

// When several controls share an id, the first in template order is found.
HWND__* FindChild(const HWND__& dialog, int controlId) {
    for (const auto& child : dialog.children) {
        if (child->id == controlId) return child.get();
    }
    return nullptr;
}

// The search wraps round and tries `from` last. With 3 controls and `from` at index 2, start is 3
// and the order is 0, 1, 2. A lone tab stop therefore yields itself, and a dialog without controls
// yields null.
HWND__* NextTabStop(const HWND__& dialog, const HWND__* from) {
    const std::size_t count = dialog.children.size();
    std::size_t start = 0;
    for (std::size_t i = 0; from != nullptr && i < count; ++i) {
        if (dialog.children[i].get() == from) start = i + 1;
    }
    for (std::size_t step = 0; step < count; ++step) {
        HWND__* candidate = dialog.children[(start + step) % count].get();
        if (CanTakeFocus(*candidate)) return candidate;
    }
    return nullptr;
}

// A null control clears the focus.
void FocusByDialogManager(HWND__& dialog, HWND__* control) {
    dialog.focus = control;
    if (control != nullptr && control->kind == ControlKind::Edit) {
        control->selectionStart = 0;
        control->selectionEnd = control->text.size();
    }
}

void ReplaceEditText(HWND__& edit, std::u16string text) {
    edit.text = std::move(text);
    // The old offsets could lie beyond the end of the new text.
    edit.selectionStart = 0;
    edit.selectionEnd = 0;
}
