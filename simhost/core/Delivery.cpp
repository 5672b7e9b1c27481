// Event delivery and the command's life: which handler the host calls when, and
// the misuse of the handler contract that it can see.
#include "simhost/core/JournalFormat.h"
#include "simhost/core/SimHost.h"
#include "simhost/core/SimHostState.h"

namespace simhost {
namespace {

// The handle is left out, because a dropped event is described before it has been given one.
std::string Describe(const HostEvent& event) {
    std::string text = "code " + std::to_string(event.code) + " ";
    switch (event.kind) {
        case HostEvent::Kind::Pick:
            return text + "pick " + FormatPoint(event.x, event.y) + ", element " +
                   std::to_string(event.ids.elementId) + ", instance " +
                   std::to_string(event.ids.instanceId) + ", detail " + std::to_string(event.ids.detailId);
        case HostEvent::Kind::ElementPick:
            return text + "pick of element " + std::to_string(event.ids.elementId) + " at " +
                   FormatPoint(event.x, event.y);
        case HostEvent::Kind::Motion:
            return text + "motion " + FormatPoint(event.x, event.y);
        case HostEvent::Kind::Confirm:
            return text + "confirm";
        case HostEvent::Kind::Other:
            break;
    }
    return text + "other event";
}

std::string AnswerText(int answer) {
    switch (answer) {
        case EXEC_DONE:
            return "0 (EXEC_DONE)";
        case EXEC_NEXT:
            return "2 (EXEC_NEXT)";
        case EXEC_CONTINUE:
            return "3 (EXEC_CONTINUE)";
        default:
            return std::to_string(answer);
    }
}

// Either bit is enough to let picks through.
constexpr int kPickBits = EVENT_MASK_POINT | EVENT_MASK_SHAPE;
constexpr int kTrackingEcho = 4;

enum class Drop { None, MaskTakesNoPicks, NoEcho, EchoNotTracking };

// Whether the host passes the event on, and if not, why.
Drop DropOf(const HostEvent& event, int mask, const std::optional<EchoRecord>& echo) {
    switch (event.kind) {
        case HostEvent::Kind::Pick:
        case HostEvent::Kind::ElementPick:
            return (mask & kPickBits) == 0 ? Drop::MaskTakesNoPicks : Drop::None;
        case HostEvent::Kind::Motion:
            if (!echo) return Drop::NoEcho;
            return echo->kind != kTrackingEcho ? Drop::EchoNotTracking : Drop::None;
        // These need neither a mask bit nor an echo, so they are not held back here.
        case HostEvent::Kind::Confirm:
        case HostEvent::Kind::Other:
            break;
    }
    return Drop::None;
}

// Needs the same echo that DropOf judged: EchoNotTracking reads echo->kind, and DropOf gives that
// value only when an echo is set.
std::string DropReason(Drop drop, int mask, const std::optional<EchoRecord>& echo) {
    switch (drop) {
        case Drop::MaskTakesNoPicks:
            return "the mask " + FormatMask(mask) + " takes no picks";
        case Drop::NoEcho:
            return "no echo is set, so the cursor is not tracked";
        case Drop::EchoNotTracking:
            return "the echo is kind " + std::to_string(echo->kind) + ", not 4, so the cursor is not tracked";
        case Drop::None:
            break;
    }
    return "";
}

}  // namespace

// Also restarts a command that is already running. Returns the first ready handler's answer, or
// kNotDelivered when that handler did not run or threw.
int HostState::StartCommand() {
    if (Reentered([] { return std::string("the start of the command"); })) return kNotDelivered;
    if (firstReady == nullptr) {
        WriteIfJournaling([] { return "start: no command is registered"; });
        return kNotDelivered;
    }
    WriteIfJournaling([&] {
        const std::string name = Name(HandlerAddress(firstReady), HandlerKind::Ready);
        return running ? "start: the command starts again at its first ready handler " + name +
                             ", leaving its step"
                       : "start: the command starts at its first ready handler " + name;
    });
    // Set before the handler runs, because RunReady calls EndCommand when the handler throws;
    // setting it afterwards would mark an ended command as running. A ready handler left pending
    // by the earlier run must not be taken up by this one's EXEC_NEXT.
    running = true;
    pendingReady = nullptr;
    drawing.BeginUse();
    return RunReady(firstReady);
}

// Makes the handler's step the current one and returns its answer. A wrong answer or a missing
// execute handler is recorded as a violation, but the step stays; an exception ends the command.
int HostState::RunReady(ReadyHandler handler) {
    // Each step sets up its own input: the previous step's echo and execute
    // handler are gone. The mask and the point mode stay until set again.
    installedExecute = nullptr;
    echo.reset();
    currentReady = handler;
    messages.cursorText.clear();
    const auto name = [&] { return Name(HandlerAddress(handler), HandlerKind::Ready); };
    WriteIfJournaling([&] { return "ready: " + name() + "()"; });
    int answer = 0;
    try {
        // Lives just for the try block, so it is gone before the catch body runs. Within the block
        // its name hides the member `running`.
        const RunningHandler running(runningHandler, HandlerAddress(handler), HandlerKind::Ready);
        answer = handler();
    } catch (...) {
        Violation("an exception left the ready handler " + name());
        EndCommand();
        return kNotDelivered;
    }
    WriteIfJournaling([&] { return "ready: " + name() + " answered " + std::to_string(answer); });
    if (answer != 0)
        Violation("the ready handler " + name() + " answered " + std::to_string(answer) + ", not 0");
    // The field was emptied before the call, so a handler found here was installed during it.
    if (installedExecute == nullptr)
        Violation("the ready handler " + name() + " installed no execute handler");
    return answer;
}

// Leaves the mask, the point mode, the echo and the error message as they are. It does not close
// the drawing's use either; the EXEC_DONE branch of Deliver does that itself.
void HostState::EndCommand() {
    running = false;
    currentReady = nullptr;
    installedExecute = nullptr;
    pendingReady = nullptr;
    messages.prompt.clear();
    messages.cursorText.clear();
}

// Takes the event through the filter, the execute handler and the step change that the answer asks
// for. The event is a copy, since it gets its handle here.
int HostState::Deliver(HostEvent event) {
    if (Reentered([&] { return "an event (" + Describe(event) + ")"; })) return kNotDelivered;
    if (!running) {
        if (firstReady == nullptr) {
            WriteIfJournaling([&] { return "drop: " + Describe(event) + ": no command is registered"; });
            return kNotDelivered;
        }
        // The same event then goes on to the step just started, which is why the mask and the echo
        // are checked afterwards: the ready handler may have set them. The answer is not needed,
        // as a failed start leaves no execute handler and the event is dropped below.
        StartCommand();
    }
    if (const Drop drop = DropOf(event, eventMask, echo); drop != Drop::None) {
        WriteIfJournaling(
            [&] { return "drop: " + Describe(event) + ": " + DropReason(drop, eventMask, echo); });
        return kNotDelivered;
    }
    if (installedExecute == nullptr) {
        WriteIfJournaling([&] { return "drop: " + Describe(event) + ": no execute handler is installed"; });
        return kNotDelivered;
    }

    // Dropped events use up no handle: with lastHandle at 4, the next event passed on gets 5,
    // however many were dropped between.
    event.handle = ++lastHandle;
    WriteIfJournaling([&] { return "event " + std::to_string(event.handle) + ": " + Describe(event); });
    messages.error.clear();
    // What the previous event drew as a preview goes before the handler runs, so that previews do
    // not pile up from one motion to the next.
    const Document::Discarded discarded = drawing.DiscardPreviews();
    if (discarded.segments > 0) {
        WriteIfJournaling([&] {
            return "discard: " + std::to_string(discarded.segments) + " preview segment(s) with " +
                   std::to_string(discarded.dimensions) + " dimension(s) and " +
                   std::to_string(discarded.figures) + " figure(s)";
        });
    }

    // A copy, because the field may be changed during the call and is emptied by EndCommand and
    // RunReady, while the lines below must still name the handler that ran.
    const ExecuteHandler handler = installedExecute;
    const auto name = [&] { return Name(HandlerAddress(handler), HandlerKind::Execute); };
    WriteIfJournaling([&] {
        return "execute: " + name() + "(" + std::to_string(event.code) + ", " + std::to_string(event.handle) +
               ")";
    });
    int answer = 0;
    try {
        const RunningHandler running(runningHandler, HandlerAddress(handler), HandlerKind::Execute);
        // Set for the length of the call, which is when EventFor can find it. It is emptied on
        // both ways out, and before a next ready handler runs, so that one has no event to query.
        current = event;
        answer = handler(event.code, event.handle);
    } catch (...) {
        current.reset();
        Violation("an exception left the execute handler " + name());
        EndCommand();
        return kNotDelivered;
    }
    current.reset();
    WriteIfJournaling([&] { return "execute: " + name() + " answered " + AnswerText(answer); });

    switch (answer) {
        case EXEC_NEXT:
            if (pendingReady == nullptr) {
                Violation("EXEC_NEXT from " + name() + " with no ready handler pending");
            } else {
                // Emptied before the next step runs: that step's ready handler may set a pending
                // handler of its own, which clearing afterwards would lose.
                const ReadyHandler next = pendingReady;
                pendingReady = nullptr;
                RunReady(next);
            }
            break;
        // The same execute handler gets the next event. A ready handler that is already pending
        // stays so for a later EXEC_NEXT.
        case EXEC_CONTINUE:
            break;
        case EXEC_DONE:
            EndCommand();
            drawing.EndUse();
            WriteIfJournaling([] { return "end: the command is done"; });
            break;
        default:
            // Taken as EXEC_CONTINUE: the step stays.
            Violation("the execute handler " + name() + " answered " + std::to_string(answer) +
                      ", which is not 0, 2 or 3");
            break;
    }
    // This is the execute handler's answer, even when the next step's ready handler failed.
    return answer;
}

// A wrong handle gives null, but a wrong code still gives the event, so a caller must look at
// `problem` as well as the pointer. `problem` is not touched on a match and should come in empty.
// The pointer is good until the current event is reset.
const HostEvent* HostState::EventFor(const char* function, int code, intptr_t handle, std::string& problem) {
    const auto call = [&] {
        return std::string(function) + "(" + std::to_string(code) + ", " + std::to_string(handle) + ")";
    };
    if (!current) {
        problem = call() + " outside any event";
        return nullptr;
    }
    if (handle != current->handle) {
        problem = call() + " names another event than the current one, " + std::to_string(current->handle);
        return nullptr;
    }
    if (code != current->code) {
        problem = call() + " gives another code than the current event's, " + std::to_string(current->code);
    }
    return &*current;
}

int SimHost::StartCommand() { return inner_->StartCommand(); }

int SimHost::DeliverPick(double x, double y, EventIds ids) {
    HostEvent event;
    event.kind = HostEvent::Kind::Pick;
    event.code = kEventPick;
    event.x = x;
    event.y = y;
    event.ids = ids;
    return inner_->Deliver(event);
}

int SimHost::DeliverMotion(double x, double y) {
    HostEvent event;
    event.kind = HostEvent::Kind::Motion;
    event.code = kEventMotion;
    event.x = x;
    event.y = y;
    return inner_->Deliver(event);
}

int SimHost::DeliverConfirm() {
    HostEvent event;
    event.kind = HostEvent::Kind::Confirm;
    event.code = EVENT_CONFIRM;
    return inner_->Deliver(event);
}

int SimHost::DeliverOtherEvent(int eventCode) {
    HostEvent event;
    // The confirm code gives the same kind of event as DeliverConfirm. A pick's code stays Other
    // here, so it has no point and is not checked against the mask.
    event.kind = eventCode == EVENT_CONFIRM ? HostEvent::Kind::Confirm : HostEvent::Kind::Other;
    event.code = eventCode;
    return inner_->Deliver(event);
}

int SimHost::DeliverElementPick(int elementId, double x, double y) {
    HostEvent event;
    event.kind = HostEvent::Kind::ElementPick;
    // The handler sees the same code as for DeliverPick; the kind tells the two apart inside the
    // host.
    event.code = kEventPick;
    event.x = x;
    event.y = y;
    event.ids.elementId = elementId;
    return inner_->Deliver(event);
}

}  // namespace simhost
