// The shape indication step: figures at the reference points of picked dimensions.
#pragma once

#include "host/RynLib.h"

extern "C" {
int RYN_CALL ShapeReady(void);
int RYN_CALL ShapeExecute(int eventCode, intptr_t eventHandle);
}
