// The shape indication step: each pick marks a dimension's reference points and ends the
// use; the confirm action goes back to point indication and remembers it.
#include "command/CommandTexts.h"
#include "command/StepHandlers.h"
#include "command/StepSetup.h"
#include "dimensioning/ShapeFigures.h"
#include "settings/CommandSettings.h"

extern "C" int RYN_CALL ShapeReady(void) {
    return GuardReady([] {
        RynIddClearSysIdData();
        SetUpStep({EVENT_MASK_SHAPE, false, EchoKind::None, command_texts::kShapeCursorText,
                   command_texts::kShapePrompt, ShapeExecute});
    });
}

extern "C" int RYN_CALL ShapeExecute(int eventCode, intptr_t eventHandle) {
    return GuardExecute([&]() -> int {
        const HostEvent event{eventCode, eventHandle};
        DrawingPoint point{};  // only tells a pick from other events
        switch (ClassifyEvent(event, point)) {
            case EventKind::Point:
                MarkPickedDimension(event);  // done whether or not it was a dimension
                return EXEC_DONE;
            case EventKind::Confirm:
                SaveInputMode(0);
                return GoToStep(FirstPointReady);
            case EventKind::Other:
                break;
        }
        return EXEC_CONTINUE;
    });
}
