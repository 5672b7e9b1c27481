/*
 * Plays the host's side of the step protocol: EnterStep runs a ready handler and checks what it
 * installed, Deliver sends an event to the installed execute handler, and the ready handler that
 * event leaves in nextReady is the next one to enter. StartCommand must succeed first, then
 * DriveToXPlacement and EndCommand can be repeated in pairs, since each drive begins again at
 * firstReady. All of it communicates through the counting host's state.
 */
#include "bench/StepDriver.h"

#include "bench/CountingHost.h"

namespace {

constexpr int kEchoRubberBand = 1;
constexpr int kEchoPlacement = 4;

intptr_t nextEventHandle = 0;

// Runs the step's ready handler and checks that it set up the step expected.
bool EnterStep(ReadyHandler ready, int eventMask, int echoKind, const char* step, std::string& error) {
    CountingHostState& host = *CountingHostGetState();
    // Cleared so that a handler or echo left by the previous step cannot pass for this one's. A
    // step that sets no echo therefore reads as 0, which the origin step is checked for.
    host.execute = nullptr;
    host.echoKind = 0;
    // The null test comes first because nextReady is null when the last event installed no
    // following step.
    if (ready == nullptr || ready() != 0 || host.execute == nullptr || host.eventMask != eventMask ||
        host.echoKind != echoKind) {
        error = std::string("the ") + step + " step was not set up as expected";
        return false;
    }
    return true;
}

// Delivers one event at (x, y) to the step's execute handler; true when it answers `expected`.
bool Deliver(int eventCode, double x, double y, int expected) {
    CountingHostState& host = *CountingHostGetState();
    CountingHostSetCursor(x, y);
    // Cleared before the event, so that a handler answering EXEC_NEXT without installing a step is
    // caught by the next EnterStep.
    host.nextReady = nullptr;
    return host.execute(eventCode, ++nextEventHandle) == expected;
}

}  // namespace

bool StartCommand(StartupFunction startup, std::string& error) {
    CountingHostGetState()->firstReady = nullptr;
    if (startup() != 0 || CountingHostGetState()->firstReady == nullptr) {
        error = "Startup did not register the command";
        return false;
    }
    return true;
}

ExecuteHandler DriveToXPlacement(const std::vector<BenchPoint>& points, std::string& error) {
    CountingHostState& host = *CountingHostGetState();
    if (!EnterStep(host.firstReady, EVENT_MASK_POINT, 0, "origin", error)) return nullptr;
    if (!Deliver(simhost::kEventPick, kDimensionOrigin[0], kDimensionOrigin[1], EXEC_NEXT)) {
        error = "the origin pick did not lead on";
        return nullptr;
    }
    for (const BenchPoint& point : points) {
        // Point indication (not shape indication): a rubber band from the origin.
        if (!EnterStep(host.nextReady, EVENT_MASK_POINT, kEchoRubberBand, "point", error)) return nullptr;
        if (!Deliver(simhost::kEventPick, point.x, point.y, EXEC_NEXT)) {
            error = "a point pick did not lead on";
            return nullptr;
        }
    }
    // The command asks for another point after each pick, so 10 points mean 11 point steps, the
    // last one ended by the confirm.
    if (!EnterStep(host.nextReady, EVENT_MASK_POINT, kEchoRubberBand, "point", error)) return nullptr;
    if (!Deliver(EVENT_CONFIRM, 0.0, 0.0, EXEC_NEXT)) {
        error = "the confirm after the points did not lead on";
        return nullptr;
    }
    if (!EnterStep(host.nextReady, EVENT_MASK_PLACEMENT, kEchoPlacement, "X placement", error))
        return nullptr;
    // The step is left open: the caller delivers its motions straight to this handler, and
    // EndCommand later confirms from here.
    return host.execute;
}

bool EndCommand(std::string& error) {
    CountingHostState& host = *CountingHostGetState();
    // The order matters, as each part uses the state the one before it left: confirm X, enter Y,
    // confirm Y.
    if (!Deliver(EVENT_CONFIRM, 0.0, 0.0, EXEC_NEXT) ||
        !EnterStep(host.nextReady, EVENT_MASK_PLACEMENT, kEchoPlacement, "Y placement", error) ||
        !Deliver(EVENT_CONFIRM, 0.0, 0.0, EXEC_DONE)) {
        // EnterStep gives its own reason but Deliver gives none, so the general text is used only
        // when error is still empty.
        if (error.empty()) error = "the confirms did not end the command";
        return false;
    }
    return true;
}
