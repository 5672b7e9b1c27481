/*
 * Produces the points that both the command and the floor loop work on, and the number of
 * dimensions the motion counts are checked against. The floor loop calls the host directly, so its
 * cost is that of filling records and calling, without the plug-in.
 */
#include "bench/PreviewCases.h"

#include "host/RynLib.h"

#include <cstring>
#include <random>

const char* LayoutName(Layout layout) { return layout == Layout::Scattered ? "scattered" : "one-line"; }

std::vector<BenchPoint> MakeLayout(Layout layout, int count) {
    // mt19937 and libstdc++'s distribution give the same points in every build.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
    std::vector<BenchPoint> points;
    for (int k = 0; k < count; ++k) {
        // The fixed x takes no number from the generator, so the order and number of draws decide
        // every later point.
        const double x = layout == Layout::OneVerticalLine ? 25.0 : coordinate(random);
        points.push_back({x, coordinate(random)});
    }
    return points;
}

// On the single line all points share x = 25, so one X dimension stands for them all.
int ExpectedDimensionsPerMotion(Layout layout, int count) { return layout == Layout::Scattered ? count : 1; }

int HandOverFloorRecords(const std::vector<BenchPoint>& points) {
    AdditionPointRecord record;
    std::memset(&record, 0, sizeof record);
    record.originPoint = {kDimensionOrigin[0], kDimensionOrigin[1], 0, 0, 0, 0};
    // With the present constants 800 - 0 = 800, the same for all points, so it is set once outside
    // the loop.
    record.placementOffset = kMotionCursor[1] - kDimensionOrigin[1];
    int answer = 0;
    for (const BenchPoint& point : points) {
        record.measuredPoint = {point.x, point.y, 0, 0, 0, 0};
        answer = RynDimCreateAdditionPoint(1, &record, 0);
    }
    return answer;
}
