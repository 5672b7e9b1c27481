/*
 * Runs the step in which a picked dimension gets its two reference points marked. ShapeReady sets
 * up the input and names ShapeExecute as the handler for it. ShapeExecute sorts each event: a pick
 * goes to MarkPickedDimension and ends with EXEC_DONE, a confirm switches to FirstPointReady, and
 * anything else answers EXEC_CONTINUE.
 */
#include "dimensioning/ShapeIndication.h"

#include "host/HostTexts.h"
#include "host/StepHandlers.h"
#include "host/StepSetup.h"
#include "settings/CommandSettings.h"

#include <cstring>

namespace {

constexpr int kFigureKind = 1;

// A figure of its own segment at (x, y); one buffer serves every figure of a pick.
void CreateFigureAt(FigureRecord& figure, double x, double y) {
    const int segment = RynSgmCreateSegment(0, 0);
    figure.kind = kFigureKind;
    figure.param1 = 0.0;
    figure.param2 = 0.0;
    figure.x = x;
    figure.y = y;
    RynFigCreateFigure(segment, &figure);
}

int MarkPickedDimension(int eventCode, intptr_t eventHandle) {
    DimensionRecord dimension;
    std::memset(&dimension, 0, sizeof dimension);
    // A pick on some other element gets the same EXEC_DONE as a marked dimension, so the caller
    // cannot tell them apart.
    if (RynDimGetDimension(RynEvtGetElementId(eventCode, eventHandle), &dimension) != 0) {
        return EXEC_DONE;  // not a dimension: nothing to mark
    }
    FigureRecord figure;
    std::memset(&figure, 0, sizeof figure);
    // Reference point 2 goes first, so its segment is created before that of point 1.
    CreateFigureAt(figure, dimension.ref2X, dimension.ref2Y);
    CreateFigureAt(figure, dimension.ref1X, dimension.ref1Y);
    return EXEC_DONE;
}

}  // namespace

extern "C" int RYN_CALL ShapeReady(void) {
    return GuardReady([] {
        RynIddClearSysIdData();
        SetUpStep({EVENT_MASK_SHAPE, false, EchoKind::None, host_texts::kShapeCursorText,
                   host_texts::kShapePrompt, ShapeExecute});
    });
}

extern "C" int RYN_CALL ShapeExecute(int eventCode, intptr_t eventHandle) {
    return GuardExecute([&]() -> int {
        double point[2] = {0.0, 0.0};  // only tells a pick from other events
        switch (ClassifyEvent(eventCode, eventHandle, point)) {
            case EventKind::Point:
                return MarkPickedDimension(eventCode, eventHandle);
            case EventKind::Confirm:
                // Saved before the switch, so the mode is already stored when FirstPointReady
                // takes over.
                SaveInputMode(0);
                return GoToStep(FirstPointReady);
            case EventKind::Other:
                break;
        }
        return EXEC_CONTINUE;
    });
}
