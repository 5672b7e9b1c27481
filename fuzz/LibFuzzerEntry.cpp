/*
 * Passes each libFuzzer input to the command run and returns 0, which accepts it.
 */
#include "fuzz/CommandFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunCommandFromBytes(data, size);
    return 0;
}
