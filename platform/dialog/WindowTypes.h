// The window-system seam of the dialog layer: <windows.h> on Windows, our own
// small set of the same names for the headless backend elsewhere.
#pragma once

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include "platform/dialog/HeadlessWindowTypes.h"
#endif
