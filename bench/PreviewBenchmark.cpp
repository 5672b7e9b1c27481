// The cost of one cursor motion in the X placement step, beside a floor loop
// that only fills and hands over as many records.
#include "bench/CountingHost.h"
#include "command/StepHandlers.h"
#include "dimensioning/PointTable.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

namespace {

enum Layout { kScattered = 0, kOneVerticalLine = 1 };

void FillTable(int count, Layout layout) {
    gPointTable = PointTable{};
    gPointTable.slots[0] = {0.0, 0.0, 1, 2, 3};
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
    for (int k = 1; k <= count; ++k) {
        // On one vertical line every point competes with every other.
        const double x = layout == kOneVerticalLine ? 25.0 : coordinate(random);
        gPointTable.slots[k] = {x, coordinate(random), k, k, k};
    }
    gPointTable.count = count;
}

void XPlacementMotion(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FillTable(count, static_cast<Layout>(state.range(1)));
    counting_host::SetCursor(100.0, 800.0);
    intptr_t handle = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(XPlacementExecute(counting_host::kMotionEvent, ++handle));
    }
    state.counters["dimensions/event"] =
        static_cast<double>(counting_host::Count().dimensions) / static_cast<double>(state.iterations());
    counting_host::Count() = {};
}

// Fills and hands over one record per picked point, with no filter at all.
void RecordFloor(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FillTable(count, kScattered);
    for (auto _ : state) {
        AdditionPointRecord record;
        std::memset(&record, 0, sizeof record);
        record.originPoint = {gPointTable.slots[0].x, gPointTable.slots[0].y, 1, 2, 3, 0};
        record.placementOffset = 800.0;
        for (int k = 1; k <= count; ++k) {
            const PickedPoint& point = gPointTable.slots[k];
            record.measuredPoint = {point.x, point.y, point.elementId, point.instanceId, point.detailId, 0};
            benchmark::DoNotOptimize(RynDimCreateAdditionPoint(1, &record, 0));
        }
    }
    counting_host::Count() = {};
}

BENCHMARK(XPlacementMotion)
    ->ArgNames({"points", "oneLine"})
    ->ArgsProduct({{1, 10, 25, 50}, {kScattered, kOneVerticalLine}});
BENCHMARK(RecordFloor)->ArgName("points")->Arg(1)->Arg(10)->Arg(25)->Arg(50);

}  // namespace

BENCHMARK_MAIN();
