// The X and Y placement steps: the cursor previews a row, a pick places it,
// the confirm action skips it.
#include "command/CommandTexts.h"
#include "command/StepHandlers.h"
#include "command/StepSetup.h"
#include "dimensioning/PlacementPasses.h"
#include "dimensioning/PointTable.h"
#include "settings/CommandSettings.h"
#include "settings/DecimalText.h"

namespace {

// The layer settings as the passes need them: when to move the finished dimensions, and where.
PlacementOptions CurrentPlacementOptions() {
    PlacementOptions options;
    // A value of 0 in gIsCurLayer asks for the move to the layer below; any other value leaves the
    // finished dimensions where they are.
    options.moveToLayer = gIsCurLayer == 0;
    // The setting is held as text and converted each time options are built, so a placement uses
    // the settings as they stand at that event.
    options.layer = DecimalTextToInt(gLayerText);
    options.segmentErrorMessage = command_texts::kSegmentErrorMessage;
    return options;
}

}  // namespace

// Differs from the Y step's setup only in its prompt and execute handler; the mask and the echo
// are the same.
extern "C" int RYN_CALL XPlacementReady(void) {
    return GuardReady([] {
        SetUpStep({EVENT_MASK_PLACEMENT, false, EchoKind::PlacementRow, nullptr,
                   command_texts::kXPlacementPrompt, XPlacementExecute});
    });
}

// Both ways out of this step, a finished row and a confirm, lead to YPlacementReady. Neither
// clears the picked points, which stay in the table until the Y step ends.
extern "C" int RYN_CALL XPlacementExecute(int eventCode, intptr_t eventHandle) {
    return GuardExecute([&]() -> int {
        const HostEvent event{eventCode, eventHandle};
        DrawingPoint point{};
        switch (ClassifyEvent(event, point)) {
            case EventKind::Point:
                // An event with a point may give only a preview, as a cursor motion does. Any
                // outcome but FinalSetDone falls through to EXEC_CONTINUE, so the step stays
                // active and the next event comes here again.
                if (PlaceXDimensions(event, point, CurrentPlacementOptions()) ==
                    PlacementOutcome::FinalSetDone) {
                    return GoToStep(YPlacementReady);
                }
                break;
            case EventKind::Confirm:
                return GoToStep(YPlacementReady);
            case EventKind::Other:
                break;
        }
        // Reached after a preview and after events that are neither a point nor a confirm.
        return EXEC_CONTINUE;
    });
}

extern "C" int RYN_CALL YPlacementReady(void) {
    return GuardReady([] {
        SetUpStep({EVENT_MASK_PLACEMENT, false, EchoKind::PlacementRow, nullptr,
                   command_texts::kYPlacementPrompt, YPlacementExecute});
    });
}

// Works as the X step does, but is the last one: it answers EXEC_DONE instead of going to another
// step.
extern "C" int RYN_CALL YPlacementExecute(int eventCode, intptr_t eventHandle) {
    return GuardExecute([&]() -> int {
        const HostEvent event{eventCode, eventHandle};
        DrawingPoint point{};
        switch (ClassifyEvent(event, point)) {
            case EventKind::Point:
                if (PlaceYDimensions(event, point, CurrentPlacementOptions()) ==
                    PlacementOutcome::FinalSetDone) {
                    // The table is emptied only once the final row is done, because previews that
                    // continue the step still need the points.
                    ClearPickedPoints();
                    return EXEC_DONE;
                }
                break;
            case EventKind::Confirm:
                // A skipped row must empty the table too, so that the command leaves no points
                // behind whichever way it ends here.
                ClearPickedPoints();
                return EXEC_DONE;
            case EventKind::Other:
                break;
        }
        return EXEC_CONTINUE;
    });
}
