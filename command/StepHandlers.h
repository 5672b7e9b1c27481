// The command's steps: one ready and one execute handler each, in the host's handler shapes.
#pragma once

#include "host/RynLib.h"

extern "C" {
int RYN_CALL Startup(void);
int RYN_CALL ZeroHandler(void);
void RYN_CALL EmptyHandler(void);

int RYN_CALL OriginReady(void);
int RYN_CALL OriginExecute(int eventCode, intptr_t eventHandle);
int RYN_CALL FirstPointReady(void);
int RYN_CALL FirstPointExecute(int eventCode, intptr_t eventHandle);
int RYN_CALL NextPointReady(void);
int RYN_CALL NextPointExecute(int eventCode, intptr_t eventHandle);
int RYN_CALL XPlacementReady(void);
int RYN_CALL XPlacementExecute(int eventCode, intptr_t eventHandle);
int RYN_CALL YPlacementReady(void);
int RYN_CALL YPlacementExecute(int eventCode, intptr_t eventHandle);
int RYN_CALL ShapeReady(void);
int RYN_CALL ShapeExecute(int eventCode, intptr_t eventHandle);
}
