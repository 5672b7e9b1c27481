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

EventKind ClassifyEvent(int eventCode, intptr_t eventHandle, double point[2]) {
    if (RynEvtGetPoint(eventCode, eventHandle, point) == 0) {
        return EventKind::Point;
    }
    return eventCode == EVENT_CONFIRM ? EventKind::Confirm : EventKind::Other;
}

int GoToStep(ReadyHandler next) {
    RynCtlSetReadyFunc(next, "");
    return EXEC_NEXT;
}
