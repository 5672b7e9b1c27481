// What every step shares: setting up the host's input for the step, telling
// a point event from a confirm, and the boundary that keeps exceptions from
// ever reaching the host.
#pragma once

#include "dimensioning/DrawingPoint.h"
#include "dimensioning/HostEvent.h"
#include "host/RynLib.h"
#include "platform/CaughtExceptions.h"

enum class EchoKind { None, RubberBandFromOrigin, PlacementRow };

struct StepSetup {
    int eventMask;
    bool pointMode;
    EchoKind echo;
    const char* cursorText;  // nullptr: the step has none
    const char* prompt;
    ExecuteHandler execute;
};

// The host calls of a ready handler after its first call, in the host's order.
void SetUpStep(const StepSetup& step);

enum class EventKind { Point, Confirm, Other };

// Asks the host for the event's point; point receives it for a point event.
EventKind ClassifyEvent(HostEvent event, DrawingPoint& point);

// Installs the next step's ready handler; the caller answers EXEC_NEXT.
int GoToStep(ReadyHandler next);

// A ready handler always answers 0; should anything throw, the host still gets 0.
template <typename Body>
int GuardReady(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
        CountCaughtException();
    }
    return 0;
}

// Should anything throw while an event is handled, the step stays where it is.
template <typename Body>
int GuardExecute(Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        CountCaughtException();
        return EXEC_CONTINUE;
    }
}
