// The preview benchmark on Windows: loads the OrdinateMarker.dll beside it, which
// imports the counting RynLib.dll beside it, starts the command through Startup,
// leads it through its handlers to the X placement step and times cursor motions
// delivered to that step's execute handler, with the floor loop beside them.
//   om_preview_driver [--repetitions N] [--min-time SECONDS]
// One line a case on stdout: case layout points median-ns mean-ns cv runs dimensions/motion
#include "bench/CountingHost.h"
#include "bench/MotionTimer.h"
#include "bench/OptimisedBuild.h"
#include "bench/PreviewCases.h"
#include "bench/StepDriver.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The settings the command reads at its origin step come from a key of this run's
// own in place of HKEY_CURRENT_USER: the defaults (point indication), and nothing
// of the user's changed. Removed at the end.
class PrivateRegistry {
public:
    PrivateRegistry() : path_("Software\\OrdinateMarker\\bench\\" + std::to_string(GetCurrentProcessId())) {
        if (RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                            nullptr) != ERROR_SUCCESS) {
            key_ = nullptr;
            return;
        }
        if (RegOverridePredefKey(HKEY_CURRENT_USER, key_) != ERROR_SUCCESS) {
            RegCloseKey(key_);
            key_ = nullptr;
        }
    }
    ~PrivateRegistry() {
        if (key_ == nullptr) return;
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(key_);
        RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\OrdinateMarker\\bench");  // only once it is empty
    }
    PrivateRegistry(const PrivateRegistry&) = delete;
    PrivateRegistry& operator=(const PrivateRegistry&) = delete;
    bool ok() const { return key_ != nullptr; }

private:
    std::string path_;
    HKEY key_ = nullptr;
};

std::wstring FolderOfThisProgram() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH) return L"";
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

bool ParseOptions(int argc, char** argv, TimingOptions& options) {
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        if (std::strcmp(argv[i], "--repetitions") == 0 && i + 1 < argc) {
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 1 || value > 1000) return false;
            options.repetitions = static_cast<int>(value);
        } else if (std::strcmp(argv[i], "--min-time") == 0 && i + 1 < argc) {
            const double value = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(value > 0.0 && value <= 60.0)) return false;
            options.minSeconds = value;
        } else {
            return false;
        }
    }
    return true;
}

void Report(const char* what, const char* layout, int count, const Timing& timing,
            double dimensionsPerMotion) {
    std::printf("%s %s %d %.2f %.2f %.4f %lld %.0f\n", what, layout, count, Median(timing.nanosecondsPerRun),
                Mean(timing.nanosecondsPerRun), CoefficientOfVariation(timing.nanosecondsPerRun),
                static_cast<long long>(timing.runsPerRepetition), dimensionsPerMotion);
    std::fflush(stdout);
}

// Times motions at kMotionCursor in the X placement step with the layout's points.
bool MeasureMotion(const TimingOptions& options, Layout layout, int count) {
    std::string error;
    const ExecuteHandler execute = DriveToXPlacement(MakeLayout(layout, count), error);
    if (execute == nullptr) {
        std::fprintf(stderr, "om_preview_driver: %s %d: %s\n", LayoutName(layout), count, error.c_str());
        return false;
    }
    CountingHostState& host = *CountingHostGetState();
    CountingHostSetCursor(kMotionCursor[0], kMotionCursor[1]);
    host.segments = host.dimensions = 0;
    intptr_t handle = 0;
    int64_t motions = 0;
    bool allContinued = true;
    const Timing timing = TimeRuns(options, [&](int64_t runs) {
        for (int64_t run = 0; run < runs; ++run) {
            allContinued &= execute(simhost::kEventMotion, ++handle) == EXEC_CONTINUE;
        }
        motions += runs;
    });
    // The plug-in must have done the work: one preview segment and the layout's dimensions a motion.
    if (!allContinued || host.segments != motions ||
        host.dimensions != motions * ExpectedDimensionsPerMotion(layout, count)) {
        std::fprintf(stderr,
                     "om_preview_driver: %s %d: %lld motions gave %lld segments and %lld dimensions, "
                     "not the layout's preview sets\n",
                     LayoutName(layout), count, static_cast<long long>(motions),
                     static_cast<long long>(host.segments), static_cast<long long>(host.dimensions));
        return false;
    }
    Report("motion", LayoutName(layout), count, timing,
           static_cast<double>(host.dimensions) / static_cast<double>(motions));
    if (!EndCommand(error)) {
        std::fprintf(stderr, "om_preview_driver: %s %d: %s\n", LayoutName(layout), count, error.c_str());
        return false;
    }
    return true;
}

void MeasureFloor(const TimingOptions& options, int count) {
    const std::vector<BenchPoint> points = MakeLayout(Layout::Scattered, count);
    volatile int sink = 0;
    const Timing timing = TimeRuns(options, [&](int64_t runs) {
        for (int64_t run = 0; run < runs; ++run) sink = HandOverFloorRecords(points);
    });
    Report("floor", "-", count, timing, static_cast<double>(count));
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* reason = WhyNotMeasurable()) {
        std::fprintf(stderr, "om_preview_driver: not measuring: %s\n", reason);
        return 2;
    }
    TimingOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: om_preview_driver [--repetitions 1..1000] [--min-time SECONDS]\n");
        return 2;
    }
    PrivateRegistry registry;
    if (!registry.ok()) {
        std::fprintf(stderr, "om_preview_driver: cannot give the run a registry of its own\n");
        return 1;
    }
    // By its full path: the copy beside this program, never one the search path finds.
    const std::wstring plugin = FolderOfThisProgram() + L"OrdinateMarker.dll";
    const HMODULE module = LoadLibraryW(plugin.c_str());
    if (module == nullptr) {
        std::fprintf(stderr,
                     "om_preview_driver: cannot load OrdinateMarker.dll beside this program (error %lu)\n",
                     GetLastError());
        return 1;
    }
    const auto startup =
        reinterpret_cast<StartupFunction>(reinterpret_cast<void*>(GetProcAddress(module, "Startup")));
    std::string error;
    if (startup == nullptr || !StartCommand(startup, error)) {
        std::fprintf(stderr, "om_preview_driver: %s\n",
                     startup == nullptr ? "no export Startup" : error.c_str());
        return 1;
    }
    LARGE_INTEGER hertz;
    QueryPerformanceFrequency(&hertz);
    std::printf("# %s, %d repetitions of at least %.2f s, QueryPerformanceCounter at %lld Hz\n",
                sizeof(void*) == 8 ? "x86_64" : "i686", options.repetitions, options.minSeconds,
                static_cast<long long>(hertz.QuadPart));
    std::printf("# case layout points median-ns mean-ns cv runs dimensions/motion\n");
    for (const Layout layout : {Layout::Scattered, Layout::OneVerticalLine}) {
        for (const int count : kPointCounts) {
            if (!MeasureMotion(options, layout, count)) return 1;
        }
    }
    for (const int count : kPointCounts) MeasureFloor(options, count);
    return 0;
}
