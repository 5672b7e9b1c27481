/*
 * Lets a person at the page drive the headless dialogs. The installed driver sends the dialog's
 * look out as JSON, suspends until an answer code comes back, then replays it as a key, click or
 * typed text and logs it as a dialog action. Host, action log and open flag sit in one shared
 * state, which the driver, the journal notes and the queries at the end all use.
 * WaitForThePersonInDialogs has to run before a dialog opens, since it sets both the host and the
 * driver.
 */
#include "web/PageDialog.h"

#include "simhost/core/Cp949Text.h"
#include "simhost/dialoguser/HeadlessSnapshot.h"
#include "simhost/person/DialogActionLog.h"
#include "simhost/session/SessionPlayer.h"
#include "standin/codepage/Cp949.h"
#include "standin/headless/HeadlessInput.h"
#include "web/JsonText.h"

#include <emscripten.h>

#include <map>
#include <string>
#include <utility>

namespace page {
namespace {

// The host is borrowed and must outlive the dialogs; the log gathers actions across dialogs until
// TakePersonActions drains it.
struct PersonDialogs {
    simhost::SimHost* host = nullptr;
    simhost::DialogActionLog log;
    bool open = false;
};

PersonDialogs& State() {
    static PersonDialogs state;
    return state;
}

// The dialog as the page draws it.
std::string DescribeForPage(HWND dialog) {
    const headless_input::DialogSize size = headless_input::Size(dialog);
    std::string json = "{\"caption\":" + JsonText(headless_input::Caption(dialog)) +
                       ",\"focus\":" + std::to_string(headless_input::FocusedControlId(dialog)) +
                       ",\"cx\":" + std::to_string(size.cx) + ",\"cy\":" + std::to_string(size.cy) +
                       ",\"controls\":[";
    bool first = true;
    for (const headless_input::ControlView& control : headless_input::Controls(dialog)) {
        // The comma goes before each control but the first, so a dialog without controls still
        // gives a valid empty list.
        json += first ? "{" : ",{";
        first = false;
        json += "\"id\":" + std::to_string(control.id) + ",\"kind\":" + JsonText(control.kind) +
                ",\"text\":" + JsonText(control.text) +
                ",\"enabled\":" + (control.enabled ? "true" : "false") +
                ",\"checked\":" + (control.checked ? "true" : "false") +
                ",\"x\":" + std::to_string(control.x) + ",\"y\":" + std::to_string(control.y) +
                ",\"cx\":" + std::to_string(control.cx) + ",\"cy\":" + std::to_string(control.cy) + "}";
    }
    return json + "]}";
}

void NoteLook(HWND dialog) {
    if (State().host == nullptr) return;
    for (const std::string& line : simhost::DescribeDialog(HeadlessSnapshot(dialog)))
        State().host->Note(line);
}

// An id that matches no control, such as 0, counts as not an edit.
bool IsEdit(HWND dialog, int controlId) {
    for (const headless_input::ControlView& control : headless_input::Controls(dialog)) {
        if (control.id == controlId) return control.kind == "edit";
    }
    return false;
}

// Crosses into JavaScript twice: once to measure the text in UTF-8 bytes, once to copy it into a
// buffer of that size.
std::string PersonText() {
    const int length = EM_ASM_INT({ return lengthBytesUTF8(String(Module.personText)); });
    // stringToUTF8 writes a terminating NUL and counts it in its limit, hence the extra byte,
    // which the resize drops again. One Hangul syllable measures 3 bytes, gets a buffer of 4 and
    // ends as a string of 3.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    EM_ASM({ stringToUTF8(String(Module.personText), $0, $1); }, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Plays one of the person's answers; false when the person has gone (the close command).
bool Play(HWND dialog, int answer) {
    simhost::DialogActionLog& log = State().log;
    switch (answer) {
        case kWalkAway:
            // Nothing is logged or sent to the dialog here, so the record shows no action for it.
            return false;
        // With the focus on an edit this does nothing but ask again: typed text, spaces included,
        // arrives as a kType answer. The focus is read before the key is pressed, so the log names
        // the control that received it.
        case kSpace:
            // Space on a button or the check box clicks it; the edit takes a space as typing.
            if (const int focused = headless_input::FocusedControlId(dialog); !IsEdit(dialog, focused)) {
                headless_input::PressKey(dialog, VK_SPACE, false);
                if (focused != 0) log.Clicked(focused);
            }
            return true;
        case kTab:
            log.Key("tab");
            headless_input::PressKey(dialog, VK_TAB, false);
            return true;
        case kEnter:
            log.Key("enter");
            headless_input::PressKey(dialog, VK_RETURN, false);
            return true;
        case kEscape:
            log.Key("escape");
            headless_input::PressKey(dialog, VK_ESCAPE, false);
            return true;
        case kCloseBox:
            log.CloseCommand();
            headless_input::CloseCommand(dialog);
            return true;
        // Module.personControl and Module.personText must be set before the promise resolves,
        // because both are read as soon as the module resumes.
        case kType: {
            const int control = EM_ASM_INT({ return Module.personControl | 0; });
            // The plug-in reads the edit's narrow text: a character code page 949 lacks is a
            // question mark there, as Windows makes it.
            const std::string text = codepage::EncodeUtf8(codepage::Cp949(), PersonText(), '?');
            // The dialog and the log get the same converted bytes, so the record holds what the
            // edit was given, question marks included.
            headless_input::Type(dialog, control, text);
            log.EditChanged(control, text);
            return true;
        }
        // Whatever is not a listed code is taken as a control id: answer 1 clicks control 1. A new
        // code therefore needs its own case, or it would be played as a click.
        default:
            log.Clicked(answer);
            headless_input::Click(dialog, answer);
            return true;
    }
}

}  // namespace

// Suspends the module until the page's person acts: Module.person(look) answers a
// promise of one of the answers above.
EM_ASYNC_JS(int, WaitForThePerson, (const char* look), { return await Module.person(UTF8ToString(look)); });

void WaitForThePersonInDialogs(simhost::SimHost& host) {
    State().host = &host;
    // The driver captures nothing and finds the host and log through State(), so the host is
    // stored first.
    headless_input::SetDriver([](HWND dialog, bool justOpened) {
        PersonDialogs& state = State();
        if (justOpened) {
            std::map<int, std::string> edits;
            for (const headless_input::ControlView& control : headless_input::Controls(dialog)) {
                // The starting texts are converted to code page 949, the encoding in which later
                // edits are logged; a text that cannot be converted is entered as empty.
                if (control.kind == "edit")
                    edits[control.id] = simhost::Utf8ToCp949(control.text).value_or("");
            }
            state.log.Opened(edits);
            NoteLook(dialog);
        }
        // The flag is up just while the module is suspended, which is when the page can find a
        // dialog waiting; it is down again before the answer is played.
        state.open = true;
        // The temporary JSON text lives until the end of this statement, so its pointer stays
        // valid across the suspension.
        const int answer = WaitForThePerson(DescribeForPage(dialog).c_str());
        state.open = false;
        const bool goesOn = Play(dialog, answer);
        // A dialog that has ended is not described again. Tab and then Enter on a button that
        // closes the dialog thus leave two looks: the opening one and the one after Tab.
        if (goesOn && !headless_input::HasEnded(dialog)) NoteLook(dialog);
        return goesOn;
    });
}

std::string PersonAnswersJson() {
    // The names are the keys the page looks codes up by, so a new PersonAnswer needs a row here as
    // well as a case in Play.
    const std::pair<const char*, PersonAnswer> answers[] = {
        {"walkAway", kWalkAway}, {"space", kSpace},       {"tab", kTab},  {"enter", kEnter},
        {"escape", kEscape},     {"closeBox", kCloseBox}, {"type", kType}};
    std::string json = "{";
    // The text is just the opening brace, size 1, before the first entry, so that entry gets no
    // comma.
    for (const auto& [name, answer] : answers)
        json += (json.size() > 1 ? ",\"" : "\"") + std::string(name) + "\":" + std::to_string(answer);
    return json + "}";
}

std::vector<DialogAction> TakePersonActions() { return State().log.Take(); }

bool PersonDialogOpen() { return State().open; }

}  // namespace page
