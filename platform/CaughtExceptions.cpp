/*
 * Keeps one counter that starts at zero and rises by one per call.
 */
#include "platform/CaughtExceptions.h"

namespace {

long gCaught = 0;

}  // namespace

void CountCaughtException() noexcept { ++gCaught; }

long CaughtExceptionCount() noexcept { return gCaught; }
