/*
 * Holds the scheduled dialog actions and a single observer in function-local statics, built at
 * first use, until the headless backend asks for them.
 */
#include "platform/dialog/HeadlessAutomationQueue.h"

#include <utility>

namespace {

std::vector<DialogAction>& Scheduled() {
    static std::vector<DialogAction> actions;
    return actions;
}

DialogObserver& Observer() {
    static DialogObserver observer;
    return observer;
}

}  // namespace

// Replaces whatever was still scheduled rather than adding to it.
void ScheduleDialogActions(std::vector<DialogAction> actions) { Scheduled() = std::move(actions); }

void SetDialogObserver(DialogObserver observer) { Observer() = std::move(observer); }

std::vector<DialogAction> TakeScheduledDialogActions() { return std::exchange(Scheduled(), {}); }

bool DialogObserverSet() { return static_cast<bool>(Observer()); }

void NotifyDialogObserver(const DialogSnapshot& snapshot) {
    if (Observer()) Observer()(snapshot);
}
