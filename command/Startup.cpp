/*
 * Registers the command's handlers with the host and turns the result, or a caught exception, into
 * 0 or -1.
 */
#include "command/StepHandlers.h"
#include "platform/CaughtExceptions.h"

extern "C" int RYN_CALL ZeroHandler(void) { return 0; }

extern "C" void RYN_CALL EmptyHandler(void) {}

extern "C" int RYN_CALL Startup(void) {
    try {
        return RynCtlRegisterRynLib2(OriginReady, ZeroHandler, EmptyHandler) > 0 ? 0 : -1;
    } catch (...) {
        CountCaughtException();
        return -1;
    }
}
