// The settings dialog on the page: the headless window system's dialog, built from the
// plug-in's own template and driven by its own dialog class, waits for the person at
// the page's HTML dialog. Each time its loop asks for input the module suspends
// (Asyncify) until the page hands over the person's next action; what the person did
// becomes the session format's dialog actions, for the record.
#pragma once

#include "simhost/core/SimHost.h"
#include "simhost/dialoguser/DialogAutomation.h"

#include <string>
#include <vector>

namespace page {

// The person's answer to the dialog's question, as the page gives it: a positive one is
// a control clicked, these the rest. page.js takes them from PersonAnswersJson.
enum PersonAnswer : int {
    kWalkAway = 0,
    kSpace = -1,
    kTab = -2,
    kEnter = -3,
    kEscape = -4,
    kCloseBox = -5,
    kType = -6,  // the text of Module.personText into control Module.personControl
};
// {"walkAway":0,"space":-1,"tab":-2,"enter":-3,"escape":-4,"closeBox":-5,"type":-6}
std::string PersonAnswersJson();

// From now on the next dialog that opens is the person's. Its looks go into the
// host's journal as dialog: lines, as a scripted dialog's do.
void WaitForThePersonInDialogs(simhost::SimHost& host);
// The person's actions in the dialogs since the last call, in order.
std::vector<DialogAction> TakePersonActions();
// True while a dialog waits for the person.
bool PersonDialogOpen();

}  // namespace page
