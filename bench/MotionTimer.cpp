/*
 * Converts performance counter ticks to seconds and condenses the times of the repetitions into a
 * median, a mean and a relative spread. The timing template takes the difference of two counter
 * readings and converts only that, and the per-run times it collects are what the statistics work
 * on.
 */
#include "bench/MotionTimer.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <numeric>

int64_t PerformanceCounter() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double PerformanceCounterSeconds(int64_t ticks) {
    // Asked for once, on the first call, since the frequency is fixed while the system runs. At
    // 10,000,000 Hz, 5,000,000 ticks give 0.5 s.
    static const double frequency = [] {
        LARGE_INTEGER hertz;
        QueryPerformanceFrequency(&hertz);
        return static_cast<double>(hertz.QuadPart);
    }();
    return static_cast<double>(ticks) / frequency;
}

// Takes a copy, so sorting leaves the caller's order alone. For 1, 2, 4, 9 middle is 2, and the
// answer is (2 + 4) / 2 = 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double Mean(const std::vector<double>& values) {
    if (values.empty()) return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double CoefficientOfVariation(const std::vector<double>& values) {
    // A single value has no spread, and n - 1 would be a division by zero.
    if (values.size() < 2) return 0.0;
    const double mean = Mean(values);
    double squares = 0.0;
    for (const double value : values) squares += (value - mean) * (value - mean);
    // Google Benchmark's stddev: the sample's, with n - 1.
    return mean > 0.0 ? std::sqrt(squares / static_cast<double>(values.size() - 1)) / mean : 0.0;
}
