#include "bench/CountingHost.h"

#include "host/RynLib.h"

namespace counting_host {
namespace {
Counters counters;
double cursor[2] = {0.0, 0.0};
}  // namespace

Counters& Count() { return counters; }

void SetCursor(double x, double y) {
    cursor[0] = x;
    cursor[1] = y;
}

}  // namespace counting_host

using counting_host::Count;

extern "C" {

int RYN_CALL RynCtlRegisterRynLib2(ReadyHandler, ZeroAnswerHandler, VoidHandler) {
    return ++Count().calls, 1;
}
int RYN_CALL RynCtlSetReadyFunc(ReadyHandler, const char*) { return ++Count().calls, 0; }
int RYN_CALL RynCtlSetExecuteFunc(ExecuteHandler, const char*) { return ++Count().calls, 0; }
int RYN_CALL RynEvtSetEventMask(int) { return ++Count().calls, 0; }
int RYN_CALL RynEvtSetPoint(const PointModeRecord*) { return ++Count().calls, 0; }
int RYN_CALL RynEvtSetEcho(const EchoRecord*) { return ++Count().calls, 0; }
int RYN_CALL RynEvtGetPoint(int, intptr_t, double point[2]) {
    ++Count().calls;
    point[0] = counting_host::cursor[0];
    point[1] = counting_host::cursor[1];
    return 0;
}
int RYN_CALL RynEvtGetElementId(int, intptr_t) { return ++Count().calls, 0; }
int RYN_CALL RynEvtGetInstanceId(int, intptr_t) { return ++Count().calls, 0; }
int RYN_CALL RynEvtGetDetailId(int, intptr_t) { return ++Count().calls, 0; }
unsigned char RYN_CALL RynEvtIsMouseMotion(int eventCode, intptr_t) {
    ++Count().calls;
    return eventCode == counting_host::kMotionEvent ? 1 : 0;
}
int RYN_CALL RynMsgPutMessage(const char*) { return ++Count().calls, 0; }
int RYN_CALL RynMsgPutCursorMessage(const char*) { return ++Count().calls, 0; }
int RYN_CALL RynMsgPutErrorMessage(const char*) { return ++Count().calls, 0; }
int RYN_CALL RynSgmCreateSegment(int, int) { return ++Count().calls, 1; }
int RYN_CALL RynDimCreateAdditionPoint(int, const AdditionPointRecord*, int) {
    ++Count().calls;
    return static_cast<int>(++Count().dimensions);
}
int RYN_CALL RynElmGetSegment(int) { return ++Count().calls, 1; }
int RYN_CALL RynSgmChangeLayer(int, int) { return ++Count().calls, 0; }
int RYN_CALL RynIddClearSysIdData(void) { return ++Count().calls, 0; }
int RYN_CALL RynDimGetDimension(int, DimensionRecord*) { return ++Count().calls, -1; }
int RYN_CALL RynFigCreateFigure(int, const FigureRecord*) { return ++Count().calls, 0; }

}  // extern "C"
