// The first-point and next-point steps: picks fill the point table.
#include "command/CommandTexts.h"
#include "command/StepHandlers.h"
#include "command/StepSetup.h"
#include "dimensioning/PointTable.h"
#include "settings/CommandSettings.h"

extern "C" int RYN_CALL FirstPointReady(void) {
    return GuardReady([] {
        // The rubber band starts at slot 0 of gPointTable, so the origin has to be recorded before
        // this step is entered.
        SetUpStep({EVENT_MASK_POINT, true, EchoKind::RubberBandFromOrigin, command_texts::kPointCursorText,
                   command_texts::kFirstPointPrompt, FirstPointExecute});
    });
}

extern "C" int RYN_CALL FirstPointExecute(int eventCode, intptr_t eventHandle) {
    return GuardExecute([&]() -> int {
        const HostEvent event{eventCode, eventHandle};
        DrawingPoint point{};
        switch (ClassifyEvent(event, point)) {
            case EventKind::Point:
                RecordPickedPoint(event, point, command_texts::kTableFullMessage);
                // The step advances whatever became of the pick; a full table only puts up the
                // error text.
                return GoToStep(NextPointReady);
            case EventKind::Confirm:
                // Stored before the switch to shape indication; ShapeExecute stores 0 when a
                // confirm leads back here.
                SaveInputMode(1);
                return GoToStep(ShapeReady);
            case EventKind::Other:
                break;
        }
        return EXEC_CONTINUE;
    });
}

extern "C" int RYN_CALL NextPointReady(void) {
    return GuardReady([] {
        // With nullptr as cursor text, SetUpStep makes no cursor message call for this step.
        SetUpStep({EVENT_MASK_POINT, true, EchoKind::RubberBandFromOrigin, nullptr,
                   command_texts::kNextPointPrompt, NextPointExecute});
    });
}

extern "C" int RYN_CALL NextPointExecute(int eventCode, intptr_t eventHandle) {
    return GuardExecute([&]() -> int {
        const HostEvent event{eventCode, eventHandle};
        DrawingPoint point{};
        switch (ClassifyEvent(event, point)) {
            case EventKind::Point:
                // Whether the pick added a point or removed its twin, the step is set up again.
                RecordPickedPoint(event, point, command_texts::kTableFullMessage);
                return GoToStep(NextPointReady);
            case EventKind::Confirm:
                // A confirm is accepted with an empty table too: picking (1, 2) twice adds it and
                // then removes it, count is 0, and CreateSet's loop over slots 1..count requests
                // nothing.
                return GoToStep(XPlacementReady);
            case EventKind::Other:
                break;
        }
        return EXEC_CONTINUE;
    });
}
