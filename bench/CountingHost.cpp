/*
 * Stands in for the host with one shared state object and one cursor position. Each host function
 * the plug-in can call here goes through Count, which adds one to the total and hands back the
 * state, so an answer can record its argument in the same statement. Handlers, mask and echo kind
 * stored this way are read back through CountingHostGetState by the code that leads the command.
 * Nothing here resets a counter, so whoever compares counts clears them first.
 */
#include "bench/CountingHost.h"

namespace {
CountingHostState state{};
double cursor[2] = {0.0, 0.0};

CountingHostState& Count() {
    ++state.calls;
    return state;
}
}  // namespace

extern "C" {

CountingHostState* RYN_CALL CountingHostGetState(void) { return &state; }

void RYN_CALL CountingHostSetCursor(double x, double y) {
    cursor[0] = x;
    cursor[1] = y;
}

// Only the first handler is kept, and success is answered as 1, where the setters below answer 0.
int RYN_CALL RynCtlRegisterRynLib2(ReadyHandler first, ZeroAnswerHandler, VoidHandler) {
    Count().firstReady = first;
    return 1;
}
int RYN_CALL RynCtlSetReadyFunc(ReadyHandler handler, const char*) {
    Count().nextReady = handler;
    return 0;
}
int RYN_CALL RynCtlSetExecuteFunc(ExecuteHandler handler, const char*) {
    Count().execute = handler;
    return 0;
}
int RYN_CALL RynEvtSetEventMask(int mask) {
    Count().eventMask = mask;
    return 0;
}
int RYN_CALL RynEvtSetPoint(const PointModeRecord*) { return Count(), 0; }
int RYN_CALL RynEvtSetEcho(const EchoRecord* echo) {
    Count().echoKind = echo->kind;
    return 0;
}
int RYN_CALL RynEvtGetPoint(int eventCode, intptr_t, double point[2]) {
    Count();
    // The refused call is still counted, and the caller's point stays as it was.
    if (eventCode == EVENT_CONFIRM) return -1;
    point[0] = cursor[0];
    point[1] = cursor[1];
    return 0;
}
int RYN_CALL RynEvtGetElementId(int, intptr_t) { return Count(), 0; }
int RYN_CALL RynEvtGetInstanceId(int, intptr_t) { return Count(), 0; }
int RYN_CALL RynEvtGetDetailId(int, intptr_t) { return Count(), 0; }
unsigned char RYN_CALL RynEvtIsMouseMotion(int eventCode, intptr_t) {
    Count();
    return eventCode == simhost::kEventMotion ? 1 : 0;
}
int RYN_CALL RynMsgPutMessage(const char*) { return Count(), 0; }
int RYN_CALL RynMsgPutCursorMessage(const char*) { return Count(), 0; }
int RYN_CALL RynMsgPutErrorMessage(const char*) { return Count(), 0; }
int RYN_CALL RynSgmCreateSegment(int, int) {
    ++Count().segments;
    return 1;
}
int RYN_CALL RynDimCreateAdditionPoint(int, const AdditionPointRecord*, int) {
    // The running total doubles as the answer: after a caller sets dimensions to 0, the next
    // records are answered 1, 2, 3.
    return static_cast<int>(++Count().dimensions);
}
int RYN_CALL RynElmGetSegment(int) { return Count(), 1; }
int RYN_CALL RynSgmChangeLayer(int, int) { return Count(), 0; }
int RYN_CALL RynIddClearSysIdData(void) { return Count(), 0; }
int RYN_CALL RynDimGetDimension(int, DimensionRecord*) { return Count(), -1; }
int RYN_CALL RynFigCreateFigure(int, const FigureRecord*) { return Count(), 0; }

}  // extern "C"
