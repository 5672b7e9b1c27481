// The settings dialog waiting for a person on a page, without the page blocking: the
// origin step's confirm (a boundary, the dialog, DoModal, the save after OK) runs as an
// export that the page calls asynchronously. Each time the headless loop asks its driver
// for input, the module suspends (Asyncify) until the page's dialog hands over the
// person's next action; the call resumes where it was, inside the same try.
#include "platform/CaughtExceptions.h"
#include "settings/OrdinateMarkerDlg.h"
#include "settings/SettingsStore.h"
#include "standin/headless/HeadlessInput.h"

#include <emscripten.h>

#include <stdexcept>
#include <string>

namespace {

// What the page's person may do; any other answer is a control to click.
constexpr int kWalkAway = 0;
constexpr int kSpace = -1;
constexpr int kTab = -2;
constexpr int kFailAfterResume = -3;  // the driver throws once resumed

// The dialog as the page draws it: "focus=<id>" and one "<id>:<on|off>:<enabled|disabled>"
// a control.
std::string DescribeDialog(HWND dialog) {
    std::string text = "focus=" + std::to_string(headless_input::FocusedControlId(dialog));
    for (const headless_input::ControlView& control : headless_input::Controls(dialog)) {
        text += ' ' + std::to_string(control.id) + (control.checked ? ":on" : ":off") +
                (control.enabled ? ":enabled" : ":disabled");
    }
    return text;
}

}  // namespace

// Suspends the module until the page's person acts (Module.person answers a promise).
EM_ASYNC_JS(int, WaitForThePerson, (const char* dialog),
            { return await Module.person(UTF8ToString(dialog)); });

extern "C" {

// The origin step's confirm: IDOK or IDCANCEL, -2 when the boundary caught an exception.
EMSCRIPTEN_KEEPALIVE int om_probe_confirm() {
    try {
        headless_input::SetDriver([](HWND dialog, bool) {
            switch (const int action = WaitForThePerson(DescribeDialog(dialog).c_str())) {
                case kWalkAway:
                    return false;
                case kSpace:
                    headless_input::PressKey(dialog, VK_SPACE, false);
                    return true;
                case kTab:
                    headless_input::PressKey(dialog, VK_TAB, false);
                    return true;
                case kFailAfterResume:
                    throw std::runtime_error("thrown after the module resumed");
                default:
                    headless_input::Click(dialog, action);
                    return true;
            }
        });
        ModuleResourceScope resources;
        OrdinateMarkerDlg dialog;
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK) dialog.SaveSettings();
        return static_cast<int>(result);
    } catch (...) {
        CountCaughtException();
        return -2;
    }
}

// The stored mIsCurLayer: 1, 0, or -1 when it cannot be read.
EMSCRIPTEN_KEEPALIVE int om_probe_is_cur_layer() {
    std::string text;
    if (ReadSetting(BuildSettingsKey("OrdinateMarker"), "mIsCurLayer", text) != 0) return -1;
    return text == "1" ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int om_probe_caught_exceptions() { return static_cast<int>(CaughtExceptionCount()); }

}  // extern "C"
