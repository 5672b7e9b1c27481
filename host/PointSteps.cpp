// The first-point and next-point steps: picks fill the point table.
#include "dimensioning/PointTable.h"
#include "host/HostTexts.h"
#include "host/StepHandlers.h"
#include "host/StepSetup.h"
#include "settings/CommandSettings.h"

// Only this step passes a cursor text; NextPointReady passes nullptr there and is otherwise set up
// alike, with its own prompt and handler.
extern "C" int RYN_CALL FirstPointReady(void) {
    return GuardReady([] {
        SetUpStep({EVENT_MASK_POINT, true, EchoKind::RubberBandFromOrigin, host_texts::kPointCursorText,
                   host_texts::kFirstPointPrompt, FirstPointExecute});
    });
}

// The first event decides the path: a pick is recorded and leads to the next-point step, while a
// confirm before any pick leaves for the shape step.
extern "C" int RYN_CALL FirstPointExecute(int eventCode, intptr_t eventHandle) {
    return GuardExecute([&]() -> int {
        double point[2] = {0.0, 0.0};
        switch (ClassifyEvent(eventCode, eventHandle, point)) {
            case EventKind::Point:
                RecordPickedPoint(eventCode, eventHandle, point);
                return GoToStep(NextPointReady);
            case EventKind::Confirm:
                // The mode is saved before the switch, so it is already stored when ShapeReady
                // runs.
                SaveInputMode(1);
                return GoToStep(ShapeReady);
            case EventKind::Other:
                break;
        }
        // Other events change nothing: the step stays as it was set up and waits.
        return EXEC_CONTINUE;
    });
}

extern "C" int RYN_CALL NextPointReady(void) {
    return GuardReady([] {
        SetUpStep({EVENT_MASK_POINT, true, EchoKind::RubberBandFromOrigin, nullptr,
                   host_texts::kNextPointPrompt, NextPointExecute});
    });
}

// Loops on itself, one pick per round, until a confirm ends the picking. The table carries the
// points from round to round; this handler keeps nothing between calls.
extern "C" int RYN_CALL NextPointExecute(int eventCode, intptr_t eventHandle) {
    return GuardExecute([&]() -> int {
        double point[2] = {0.0, 0.0};
        switch (ClassifyEvent(eventCode, eventHandle, point)) {
            case EventKind::Point:
                // Whether the pick added a point or removed its twin, the step is set up again.
                RecordPickedPoint(eventCode, eventHandle, point);
                return GoToStep(NextPointReady);
            case EventKind::Confirm:
                // The confirm records no point; X placement starts with the table as the last pick
                // left it.
                return GoToStep(XPlacementReady);
            case EventKind::Other:
                break;
        }
        return EXEC_CONTINUE;
    });
}
