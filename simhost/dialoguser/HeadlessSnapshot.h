// What a dialog of the headless window system shows, as the journal describes it; for
// whoever drives such a dialog (the scripted automation, a page's person).
#pragma once

#include "platform/dialog/WindowTypes.h"
#include "simhost/dialoguser/DialogAutomation.h"

DialogSnapshot HeadlessSnapshot(HWND dialog);
