// The X and Y placement steps: the cursor previews a row, a pick places it,
// the confirm action skips it.
#include "dimensioning/PlacementPasses.h"
#include "dimensioning/PointTable.h"
#include "host/HostTexts.h"
#include "host/StepHandlers.h"
#include "host/StepSetup.h"

// Hands XPlacementExecute to SetUpStep as the handler for this step's events, so the two functions
// work as a pair.
extern "C" int RYN_CALL XPlacementReady(void) {
    return GuardReady([] {
        SetUpStep({EVENT_MASK_PLACEMENT, false, EchoKind::PlacementRow, nullptr,
                   host_texts::kXPlacementPrompt, XPlacementExecute});
    });
}

extern "C" int RYN_CALL XPlacementExecute(int eventCode, intptr_t eventHandle) {
    return GuardExecute([&]() -> int {
        double point[2] = {0.0, 0.0};
        switch (ClassifyEvent(eventCode, eventHandle, point)) {
            case EventKind::Point:
                // One pick may not end the step: on any outcome but FinalSetDone it falls through
                // to EXEC_CONTINUE and waits for another pick.
                if (PlaceXDimensions(eventCode, eventHandle, point) == PlacementOutcome::FinalSetDone) {
                    return GoToStep(YPlacementReady);
                }
                break;
            case EventKind::Confirm:
                // Moves on without placing anything for this event. The picked points stay in the
                // table, since the Y step follows and clears them when it ends.
                return GoToStep(YPlacementReady);
            case EventKind::Other:
                break;
        }
        return EXEC_CONTINUE;
    });
}

extern "C" int RYN_CALL YPlacementReady(void) {
    return GuardReady([] {
        SetUpStep({EVENT_MASK_PLACEMENT, false, EchoKind::PlacementRow, nullptr,
                   host_texts::kYPlacementPrompt, YPlacementExecute});
    });
}

// Works like the X handler, but this is the last step: both ways out return EXEC_DONE instead of
// going to another step.
extern "C" int RYN_CALL YPlacementExecute(int eventCode, intptr_t eventHandle) {
    return GuardExecute([&]() -> int {
        double point[2] = {0.0, 0.0};
        switch (ClassifyEvent(eventCode, eventHandle, point)) {
            case EventKind::Point:
                if (PlaceYDimensions(eventCode, eventHandle, point) == PlacementOutcome::FinalSetDone) {
                    // Both endings empty the point table before EXEC_DONE, so the picks do not
                    // outlast the command. A new way of finishing here needs the same call.
                    ClearPickedPoints();
                    return EXEC_DONE;
                }
                break;
            case EventKind::Confirm:
                ClearPickedPoints();
                return EXEC_DONE;
            case EventKind::Other:
                break;
        }
        return EXEC_CONTINUE;
    });
}
