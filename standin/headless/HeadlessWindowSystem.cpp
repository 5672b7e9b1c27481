// The headless window system: the dialog runs as a model of its controls, and whoever
// drives it (headless_input) stands in for the user. Keys travel as messages through the
// dialog's PreTranslateMessage and then a small dialog manager with the behaviour of the
// real one (Tab, Enter, Escape, Space on buttons, Alt+F4 and the close command). A key
// that the dialog manager does not take is translated, as by TranslateMessage: Space
// becomes the character ' ', which an edit types over its selection.
// Windows keep their texts as UTF-16; the narrow (A) side converts with code page 949, the
// ANSI code page of the Korean Windows the plug-in runs on, as user32 does with the ANSI
// code page.
#include "platform/dialog/CDialog.h"
#include "platform/dialog/ResourceLookup.h"
#include "platform/dialog/WindowSystem.h"
#include "standin/codepage/Cp949.h"
#include "standin/codepage/Unicode.h"
#include "standin/headless/HeadlessInput.h"
#include "standin/headless/HeadlessWindow.h"

#include <algorithm>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace {

constexpr LPARAM kAltDown = LPARAM{1} << 29;  // the context bit of a system key message

headless_input::Driver& CurrentDriver() {
    static headless_input::Driver driver;
    return driver;
}

HWND__* DialogOf(HWND window) {
    if (window == nullptr) return nullptr;
    return window->parent != nullptr ? window->parent : window;
}

// Input reaches the dialog's handlers, whose exceptions must not run through whoever
// gave the input: the dialog ends and the exception leaves DoModal once the window is
// gone, as with the Win32 backend.
template <typename Body>
void AsInput(HWND dialog, Body&& body) {
    HWND__* window = DialogOf(dialog);
    if (window == nullptr || window->ended) return;
    try {
        body(*window);
    } catch (...) {
        if (!window->error) window->error = std::current_exception();
        window->ended = true;
        window->result = -1;
    }
}

bool IsButton(const HWND__& control) {
    return control.kind == ControlKind::PushButton || control.kind == ControlKind::CheckBox ||
           control.kind == ControlKind::OtherButton;
}

void SendCommand(HWND__& dialog, UINT notifyCode, int controlId) {
    dialog.owner->OnCmdMsg(notifyCode, controlId);
}

void ClickButton(HWND__& dialog, HWND__& button) {
    if (button.autoCheck) button.check = button.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    SendCommand(dialog, BN_CLICKED, button.id);
}

// WM_CLOSE as the dialog manager answers it: the Cancel command, unless that button is disabled.
void CloseCommand(HWND__& dialog) {
    const HWND__* cancel = FindChild(dialog, IDCANCEL);
    if (cancel != nullptr && !cancel->enabled) return;
    SendCommand(dialog, BN_CLICKED, IDCANCEL);
}

void KeyDown(HWND__& dialog, HWND target, WPARAM key) {
    switch (key) {
        case VK_TAB:
            if (HWND__* next = NextTabStop(dialog, dialog.focus)) FocusByDialogManager(dialog, next);
            return;
        case VK_RETURN:
            if (dialog.focus != nullptr && dialog.focus->kind == ControlKind::PushButton) {
                ClickButton(dialog, *dialog.focus);
            } else if (const HWND__* ok = FindChild(dialog, IDOK); ok == nullptr || ok->enabled) {
                SendCommand(dialog, BN_CLICKED, IDOK);
            }
            return;
        case VK_ESCAPE:
            SendCommand(dialog, BN_CLICKED, IDCANCEL);
            return;
        case VK_SPACE:
            if (dialog.focus != nullptr && IsButton(*dialog.focus)) dialog.pressed = dialog.focus;
            dialog.charTarget = target;  // its WM_CHAR follows the key's messages
            return;
        default:
            return;
    }
}

void KeyUp(HWND__& dialog, WPARAM key) {
    if (key != VK_SPACE || dialog.pressed == nullptr) return;
    HWND__* button = dialog.pressed;
    dialog.pressed = nullptr;
    if (button == dialog.focus) ClickButton(dialog, *button);
}

// The message goes to the dialog first; what it lets through reaches the dialog
// manager by CDialog::PreTranslateMessage, as in the real loop.
void Offer(HWND__& dialog, MSG message) { dialog.owner->PreTranslateMessage(&message); }

// A typed character in an edit replaces its selection; the caret follows it.
void TypeCharacter(HWND__& edit, char16_t character) {
    const std::size_t end = std::min(edit.selectionEnd, edit.text.size());
    const std::size_t start = std::min(edit.selectionStart, end);
    edit.text.replace(start, end - start, 1, character);
    edit.selectionStart = edit.selectionEnd = start + 1;
}

void KeyStroke(HWND__& dialog, WPARAM key, bool alt) {
    HWND target = dialog.focus != nullptr ? dialog.focus : &dialog;
    const LPARAM context = alt ? kAltDown : 0;
    dialog.charTarget = nullptr;
    Offer(dialog, MSG{target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, context | 1, 0, {0, 0}});
    if (dialog.ended) return;
    // TranslateMessage posts the character behind the key messages already queued.
    HWND__* const charTarget = std::exchange(dialog.charTarget, nullptr);
    Offer(dialog, MSG{target, alt ? WM_SYSKEYUP : WM_KEYUP, key, context | 1 | (LPARAM{3} << 30), 0, {0, 0}});
    if (dialog.ended || charTarget == nullptr) return;
    Offer(dialog, MSG{charTarget, WM_CHAR, static_cast<WPARAM>(u' '), 1, 0, {0, 0}});
}

// The dialog object knows its window only while the window exists.
class WindowLink {
public:
    WindowLink(CDialog& dialog, HWND window) : dialog_(dialog) { DialogWindowLink::Attach(dialog, window); }
    ~WindowLink() { DialogWindowLink::Detach(dialog_); }
    WindowLink(const WindowLink&) = delete;
    WindowLink& operator=(const WindowLink&) = delete;

private:
    CDialog& dialog_;
};

// The dialog template (module, id), parsed once: a module's resources do not change
// while the process runs, and a fuzzer opens the dialog thousands of times a second.
// Null when the module has no such template, or a broken one.
const DialogTemplate* ParsedTemplate(ResourceModule module, int templateId) {
    static std::mutex mutex;
    static std::map<std::pair<ResourceModule, int>, std::optional<DialogTemplate>> parsed;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto [entry, isNew] = parsed.try_emplace({module, templateId});
    if (isNew) {
        if (const auto bytes = FindModuleResource(module, kResourceTypeDialog, templateId))
            entry->second = ParseDialogTemplate(bytes->data(), bytes->size());
    }
    return entry->second ? &*entry->second : nullptr;
}

// Dialogs that were open before, kept to be opened again. One of a template is enough
// unless dialogs nest.
class DialogPool {
public:
    std::unique_ptr<HWND__> Take(const DialogTemplate& dialogTemplate) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            auto& kept = free_[&dialogTemplate];
            if (!kept.empty()) {
                std::unique_ptr<HWND__> dialog = std::move(kept.back());
                kept.pop_back();
                ResetHeadlessDialog(*dialog, dialogTemplate);
                return dialog;
            }
        }
        return BuildHeadlessDialog(dialogTemplate);
    }
    void Give(const DialogTemplate& dialogTemplate, std::unique_ptr<HWND__> dialog) {
        dialog->owner = nullptr;
        const std::lock_guard<std::mutex> lock(mutex_);
        free_[&dialogTemplate].push_back(std::move(dialog));
    }

private:
    std::mutex mutex_;
    std::map<const DialogTemplate*, std::vector<std::unique_ptr<HWND__>>> free_;
};

DialogPool& Pool() {
    static DialogPool pool;
    return pool;
}

// A dialog of the pool for as long as it is open.
class OpenDialog {
public:
    explicit OpenDialog(const DialogTemplate& dialogTemplate)
        : template_(dialogTemplate), window_(Pool().Take(dialogTemplate)) {}
    ~OpenDialog() {
        try {
            Pool().Give(template_, std::move(window_));
        } catch (...) {
            // Not kept: the next open builds a new one.
        }
    }
    OpenDialog(const OpenDialog&) = delete;
    OpenDialog& operator=(const OpenDialog&) = delete;
    HWND__* get() const { return window_.get(); }
    HWND__* operator->() const { return window_.get(); }
    HWND__& operator*() const { return *window_; }

private:
    const DialogTemplate& template_;
    std::unique_ptr<HWND__> window_;
};

}  // namespace

namespace window_system {

INT_PTR RunModalDialog(int templateId, CDialog& dialog) {
    const DialogTemplate* parsed = ParsedTemplate(CurrentResourceModule(), templateId);
    if (parsed == nullptr) return -1;
    const OpenDialog window(*parsed);
    window->owner = &dialog;
    {
        WindowLink link(dialog, window.get());
        if (dialog.OnInitDialog()) FocusByDialogManager(*window, NextTabStop(*window, nullptr));
        // A copy: the driver may replace itself while it runs.
        const headless_input::Driver driver = CurrentDriver();
        for (bool justOpened = true; !window->ended; justOpened = false) {
            if (!driver || !driver(window.get(), justOpened)) break;
        }
        // No more input: the user walks away through the close command.
        headless_input::CloseCommand(window.get());
        if (!window->ended) EndModal(window.get(), IDCANCEL);
    }
    if (window->error) std::rethrow_exception(window->error);
    return window->result;
}

void EndModal(HWND dialog, INT_PTR result) {
    HWND__* window = DialogOf(dialog);
    if (window == nullptr) return;
    window->ended = true;
    window->result = result;
}

bool HandleDialogMessage(HWND dialog, MSG* message) {
    if (dialog == nullptr || message == nullptr || DialogOf(message->hwnd) != dialog) return false;
    switch (message->message) {
        case WM_KEYDOWN:
            KeyDown(*dialog, message->hwnd, message->wParam);
            break;
        case WM_KEYUP:
            KeyUp(*dialog, message->wParam);
            break;
        case WM_SYSKEYDOWN:
            if (message->wParam == static_cast<WPARAM>(VK_F4) && (message->lParam & kAltDown) != 0) {
                CloseCommand(*dialog);
            }
            break;
        case WM_CHAR: {
            HWND__* const target = message->hwnd;
            if (target->kind == ControlKind::Edit && target->enabled && target == dialog->focus)
                TypeCharacter(*target, static_cast<char16_t>(message->wParam));
            break;
        }
        case WM_SYSCOMMAND:
            if ((message->wParam & 0xFFF0) == SC_CLOSE) CloseCommand(*dialog);
            break;
        default:
            break;
    }
    return true;  // every message of the dialog's windows is the dialog manager's
}

HWND GetItem(HWND dialog, int controlId) {
    return dialog != nullptr ? FindChild(*dialog, controlId) : nullptr;
}

void SetText(HWND window, const char* text) {
    if (window == nullptr) return;
    if (window->kind == ControlKind::Edit) {
        ReplaceEditText(*window, codepage::Utf16FromCp949(text));
    } else {
        window->text = codepage::Utf16FromCp949(text);
    }
}

std::string GetText(HWND window) {
    return window != nullptr ? codepage::Cp949FromUtf16(window->text) : std::string();
}

bool Enable(HWND window, bool enable) {
    if (window == nullptr) return false;
    const bool wasDisabled = !window->enabled;
    window->enabled = enable;
    HWND__* dialog = DialogOf(window);
    if (!enable && dialog->focus == window) dialog->focus = nullptr;  // a disabled window loses the focus
    if (!enable && dialog->pressed == window) dialog->pressed = nullptr;
    return wasDisabled;
}

void SetCheck(HWND dialog, int controlId, UINT state) {
    if (HWND control = GetItem(dialog, controlId)) control->check = state;
}

UINT GetCheck(HWND dialog, int controlId) {
    const HWND control = GetItem(dialog, controlId);
    return control != nullptr ? control->check : BST_UNCHECKED;
}

}  // namespace window_system

namespace headless_input {
namespace {

const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
            return "button";
        case ControlKind::CheckBox:
            return "checkbox";
        case ControlKind::GroupBox:
            return "groupbox";
        case ControlKind::Edit:
            return "edit";
        case ControlKind::Static:
            return "static";
        default:
            return "other";
    }
}

}  // namespace

void SetDriver(Driver driver) { CurrentDriver() = std::move(driver); }

void Click(HWND dialog, int controlId) {
    AsInput(dialog, [&](HWND__& window) {
        HWND__* control = FindChild(window, controlId);
        if (control == nullptr || !control->enabled) return;
        if (IsButton(*control)) {
            window.focus = control;  // a button takes the focus when pressed
            ClickButton(window, *control);
        } else if (control->kind == ControlKind::Edit) {
            window.focus = control;
        }
    });
}

void Type(HWND dialog, int controlId, const std::string& text) {
    AsInput(dialog, [&](HWND__& window) {
        HWND__* control = FindChild(window, controlId);
        if (control == nullptr || !control->enabled || control->kind != ControlKind::Edit) return;
        window.focus = control;
        ReplaceEditText(*control, codepage::Utf16FromCp949(text));
    });
}

void PressKey(HWND dialog, int virtualKey, bool alt) {
    AsInput(dialog, [&](HWND__& window) { KeyStroke(window, static_cast<WPARAM>(virtualKey), alt); });
}

void CloseCommand(HWND dialog) {
    AsInput(dialog, [&](HWND__& window) {
        Offer(window, MSG{&window, WM_SYSCOMMAND, SC_CLOSE, 0, 0, {0, 0}});
    });
}

bool HasEnded(HWND dialog) {
    const HWND__* window = DialogOf(dialog);
    return window == nullptr || window->ended;
}

std::string Caption(HWND dialog) {
    const HWND__* window = DialogOf(dialog);
    return window != nullptr ? codepage::Utf8FromUtf16(window->text, U'?') : std::string();
}

int FocusedControlId(HWND dialog) {
    const HWND__* window = DialogOf(dialog);
    return window != nullptr && window->focus != nullptr ? window->focus->id : 0;
}

std::vector<ControlView> Controls(HWND dialog) {
    std::vector<ControlView> controls;
    const HWND__* window = DialogOf(dialog);
    if (window == nullptr) return controls;
    for (const auto& child : window->children) {
        controls.push_back({child->id, codepage::Utf8FromUtf16(child->text, U'?'), child->enabled,
                            child->check == BST_CHECKED, KindName(child->kind), child->x, child->y, child->cx,
                            child->cy});
    }
    return controls;
}

DialogSize Size(HWND dialog) {
    const HWND__* window = DialogOf(dialog);
    return window != nullptr ? DialogSize{window->cx, window->cy} : DialogSize{};
}

}  // namespace headless_input
