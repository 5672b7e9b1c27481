// The registry seam: the real ANSI registry functions on Windows, our in-memory
// stand-in with the same names, types and semantics elsewhere.
#pragma once

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include "platform/registry/RegistryStandIn.h"
#endif
