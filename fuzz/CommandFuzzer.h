// One run of the whole command in the stand-in host, steered by fuzz bytes,
// with the command's invariants checked after every event.
#pragma once

#include <cstddef>
#include <cstdint>

// Aborts (so a fuzzer reports it) when an invariant does not hold.
void RunCommandFromBytes(const uint8_t* data, size_t size);
