// The cost of one cursor motion in the X placement step, beside a floor loop
// that only fills and hands over as many records. The command is led to the
// step through its own handlers, as the Windows driver does with the DLL.
#include "bench/CountingHost.h"
#include "bench/OptimisedBuild.h"
#include "bench/PreviewCases.h"
#include "bench/StepDriver.h"
#include "command/StepHandlers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

void XPlacementMotion(benchmark::State& state, Layout layout, int count) {
    std::string error;
    const ExecuteHandler execute = DriveToXPlacement(MakeLayout(layout, count), error);
    if (execute == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    CountingHostState& host = *CountingHostGetState();
    CountingHostSetCursor(kMotionCursor[0], kMotionCursor[1]);
    host.segments = host.dimensions = 0;
    intptr_t handle = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(execute(simhost::kEventMotion, ++handle));
    }
    const int64_t motions = static_cast<int64_t>(state.iterations());
    const int64_t dimensions = host.dimensions;
    state.counters["dimensions/motion"] = static_cast<double>(dimensions) / static_cast<double>(motions);
    // The plug-in must have done the work: one preview segment and the layout's dimensions a motion.
    if (host.segments != motions || dimensions != motions * ExpectedDimensionsPerMotion(layout, count)) {
        state.SkipWithError("the motions did not give the layout's preview sets");
    } else if (!EndCommand(error)) {
        state.SkipWithError(error.c_str());
    }
}

void RecordFloor(benchmark::State& state, int count) {
    const std::vector<BenchPoint> points = MakeLayout(Layout::Scattered, count);
    for (auto _ : state) {
        benchmark::DoNotOptimize(HandOverFloorRecords(points));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* reason = WhyNotMeasurable()) {
        std::fprintf(stderr, "om_preview_benchmark: not measuring: %s\n", reason);
        return 2;
    }
    std::string error;
    if (!StartCommand(Startup, error)) {
        std::fprintf(stderr, "om_preview_benchmark: %s\n", error.c_str());
        return 1;
    }
    // Named as the Windows driver names its cases.
    for (const Layout layout : {Layout::Scattered, Layout::OneVerticalLine}) {
        for (const int count : kPointCounts) {
            const std::string name =
                std::string("motion/") + LayoutName(layout) + "/" + std::to_string(count);
            benchmark::RegisterBenchmark(name.c_str(), XPlacementMotion, layout, count);
        }
    }
    for (const int count : kPointCounts) {
        benchmark::RegisterBenchmark(("floor/" + std::to_string(count)).c_str(), RecordFloor, count);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
