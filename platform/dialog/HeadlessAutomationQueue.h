// The headless backend's side of DialogAutomation.h.
#pragma once

#include "platform/dialog/DialogAutomation.h"

#include <vector>

// All scheduled actions, leaving none behind.
std::vector<DialogAction> TakeScheduledDialogActions();
// Whether anyone observes the dialog: a snapshot is only worth making then.
bool DialogObserverSet();
void NotifyDialogObserver(const DialogSnapshot& snapshot);
