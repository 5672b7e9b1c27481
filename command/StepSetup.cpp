/*
 * Carries the command from one step to the next. SetUpStep arms the host's input and installs the
 * execute handler, which sorts its event with ClassifyEvent and may pass control on through
 * GoToStep. Rubber-band echoes read the origin from gPointTable.
 */
#include "command/StepSetup.h"

#include "dimensioning/PointTable.h"

namespace {

constexpr int kEchoRubberBand = 1;
constexpr int kEchoPlacement = 4;

EchoRecord MakeEcho(EchoKind kind) {
    EchoRecord echo{};
    if (kind == EchoKind::RubberBandFromOrigin) {
        echo.kind = kEchoRubberBand;
        echo.x = gPointTable.slots[0].x;
        echo.y = gPointTable.slots[0].y;
    } else {
        echo.kind = kEchoPlacement;  // the host tracks the cursor itself
    }
    return echo;
}

}  // namespace

void SetUpStep(const StepSetup& step) {
    RynEvtSetEventMask(step.eventMask);
    if (step.pointMode) {
        const PointModeRecord mode{{-1, -1, -1, 0, 0}};
        RynEvtSetPoint(&mode);
    }
    if (step.echo != EchoKind::None) {
        const EchoRecord echo = MakeEcho(step.echo);
        RynEvtSetEcho(&echo);
    }
    if (step.cursorText != nullptr) {
        RynMsgPutCursorMessage(step.cursorText);
    }
    RynMsgPutMessage(step.prompt);
    RynCtlSetExecuteFunc(step.execute, "");
}

EventKind ClassifyEvent(HostEvent event, DrawingPoint& point) {
    double xy[2] = {0.0, 0.0};
    // The point query comes first, so an event that carries a point counts as a pick even if its
    // code is EVENT_CONFIRM.
    if (RynEvtGetPoint(event.code, event.handle, xy) == 0) {
        point = {xy[0], xy[1]};
        return EventKind::Point;
    }
    return event.code == EVENT_CONFIRM ? EventKind::Confirm : EventKind::Other;
}

int GoToStep(ReadyHandler next) {
    RynCtlSetReadyFunc(next, "");
    return EXEC_NEXT;
}
