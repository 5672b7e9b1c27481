// What is measured, the same natively and on Windows: the point layouts, the
// point counts, the cursor of the motions, and the floor loop.
#pragma once

#include <string>
#include <vector>

enum class Layout { Scattered, OneVerticalLine };

inline constexpr int kPointCounts[] = {1, 10, 25, 50};
inline constexpr double kDimensionOrigin[2] = {0.0, 0.0};
// Above every point, so that on one vertical line the topmost point wins.
inline constexpr double kMotionCursor[2] = {100.0, 800.0};

struct BenchPoint {
    double x;
    double y;
};

const char* LayoutName(Layout layout);

// count points of the layout, the same on every build: scattered points share no
// coordinate, so every filter test scans the whole table and every point gets its
// dimension; on one vertical line every point competes with every other.
std::vector<BenchPoint> MakeLayout(Layout layout, int count);

// The X dimensions one motion at kMotionCursor must ask for.
int ExpectedDimensionsPerMotion(Layout layout, int count);

// The floor: fills and hands over one X dimension record per point, as a motion's
// preview set does, with no filter at all. Answers the host's last answer.
int HandOverFloorRecords(const std::vector<BenchPoint>& points);
