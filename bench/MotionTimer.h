// The Windows driver's own timing loop, measured as Google Benchmark measures
// natively: the number of runs grows until one batch lasts the minimum time, then
// that many runs are timed once per repetition (QueryPerformanceCounter, wall
// time), and each repetition gives the time of one run.
#pragma once

#include <cstdint>
#include <vector>

struct TimingOptions {
    int repetitions = 5;
    double minSeconds = 0.5;
};

struct Timing {
    int64_t runsPerRepetition = 0;
    std::vector<double> nanosecondsPerRun;  // one per repetition
};

// Runs `body(runs)`, which must do `runs` runs and nothing else worth timing.
template <typename Body>
Timing TimeRuns(const TimingOptions& options, Body&& body);

double Median(std::vector<double> values);
double Mean(const std::vector<double>& values);
// The spread of the repetitions, as a fraction of their mean.
double CoefficientOfVariation(const std::vector<double>& values);

// Implementation details below.
int64_t PerformanceCounter();
double PerformanceCounterSeconds(int64_t ticks);

inline constexpr int64_t kMaxRuns = 1000000000;

template <typename Body>
Timing TimeRuns(const TimingOptions& options, Body&& body) {
    Timing timing;
    int64_t runs = 1;
    for (;;) {
        const int64_t start = PerformanceCounter();
        body(runs);
        const double seconds = PerformanceCounterSeconds(PerformanceCounter() - start);
        if (seconds >= options.minSeconds || runs >= kMaxRuns) break;
        // As Google Benchmark grows it: to 1.4 times what the minimum needs, tenfold while
        // a batch lasts under a tenth of the minimum.
        const double factor = seconds > options.minSeconds / 10.0 ? options.minSeconds * 1.4 / seconds : 10.0;
        const int64_t next = static_cast<int64_t>(static_cast<double>(runs) * factor);
        runs = next > runs ? (next < kMaxRuns ? next : kMaxRuns) : runs + 1;
    }
    timing.runsPerRepetition = runs;
    for (int repetition = 0; repetition < options.repetitions; ++repetition) {
        const int64_t start = PerformanceCounter();
        body(runs);
        const double seconds = PerformanceCounterSeconds(PerformanceCounter() - start);
        timing.nanosecondsPerRun.push_back(seconds * 1e9 / static_cast<double>(runs));
    }
    return timing;
}
