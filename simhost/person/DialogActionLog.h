// What a person did in the settings dialog, as the runner's dialog actions that give a
// replay the same outcome (docs/window.md). The Win32 side observes the dialog and
// reports here; this side decides the actions:
// - a button's click, by the mouse or by Space on it: `dialog click ID`;
// - the edit's text changed (typing, deleting, pasting): one `dialog type ID "TEXT"` with
//   the text as it then stands, written once the person does something else, so that
//   a run of keystrokes is one action; a text back to what it was is none;
// - Enter, Escape and Tab: `dialog key enter|escape|tab`; the close command: `dialog key
//   alt+f4` when Alt+F4 gave it, else `dialog close` (the close box, the system menu).
// What only moves the focus otherwise (Shift+Tab, arrows, a click into the edit) is not
// recorded: no action of the runner stands for it, and no outcome depends on it.
#pragma once

#include "simhost/dialoguser/DialogAutomation.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace simhost {

class DialogActionLog {
public:
    // Called with each action once it is decided.
    using Sink = std::function<void(const DialogAction&)>;
    explicit DialogActionLog(Sink sink = nullptr) : sink_(std::move(sink)) {}

    // The dialog is shown; the edits' texts as the dialog set them (code page 949).
    void Opened(const std::map<int, std::string>& editTexts);
    void Clicked(int controlId);
    void EditChanged(int controlId, const std::string& text);
    void Key(const std::string& key);  // "enter", "escape", "tab", "alt+f4"
    void CloseCommand();

    // Every action so far, the typing still pending included; the log starts again empty.
    std::vector<DialogAction> Take();

private:
    void Flush();
    void Add(DialogAction action);

    Sink sink_;
    std::vector<DialogAction> actions_;
    std::map<int, std::string> known_;  // each edit's text as the actions so far leave it
    struct Typing {
        int controlId = 0;
        std::string text;
    };
    std::optional<Typing> pending_;
};

}  // namespace simhost
