// A host that does nothing but count the plug-in's calls, so that a benchmark
// measures the plug-in's own work.
#pragma once

#include <cstdint>

namespace counting_host {

inline constexpr int kMotionEvent = 2;

struct Counters {
    int64_t calls = 0;
    int64_t dimensions = 0;
};

Counters& Count();
// Where RynEvtGetPoint puts the cursor.
void SetCursor(double x, double y);

}  // namespace counting_host
