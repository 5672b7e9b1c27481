// A host that does nothing but count the plug-in's calls and answer what the
// steps up to a cursor motion in the X placement step need, so that a benchmark
// measures the plug-in's own work. Natively it is linked in; on Windows it is a
// RynLib.dll of its own, which exports these two functions beside the
// contract's, for the driver.
#pragma once

#include "host/RynLib.h"
#include "simhost/core/SimHost.h"  // the event codes a host delivers

#include <cstdint>

// What the plug-in did, as far as a host sees it.
struct CountingHostState {
    int64_t calls;
    int64_t segments;
    int64_t dimensions;
    ReadyHandler firstReady;  // registered by Startup
    ReadyHandler nextReady;   // last installed with RynCtlSetReadyFunc
    ExecuteHandler execute;   // last installed with RynCtlSetExecuteFunc
    int32_t eventMask;
    int32_t echoKind;
};

extern "C" {
CountingHostState* RYN_CALL CountingHostGetState(void);
// Where RynEvtGetPoint puts the point of every event but a confirm.
void RYN_CALL CountingHostSetCursor(double x, double y);
}
