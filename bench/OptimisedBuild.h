// The benchmarks measure only what is built as it ships: optimised, without
// assertions. OM_BENCH_BUILD_TYPE is the build tree's CMAKE_BUILD_TYPE, which
// every library of our code in the tree was compiled with.
#pragma once

#ifndef OM_BENCH_BUILD_TYPE
#define OM_BENCH_BUILD_TYPE ""
#endif

#include <cstring>

// Why this build must not be measured, or nullptr when it may be.
inline const char* WhyNotMeasurable() {
    if (std::strcmp(OM_BENCH_BUILD_TYPE, "Debug") == 0 || std::strcmp(OM_BENCH_BUILD_TYPE, "") == 0) {
        return "this is not a Release build of our code (CMAKE_BUILD_TYPE \"" OM_BENCH_BUILD_TYPE
               "\"); its times would say nothing about what ships. scripts/benchmark.sh builds and runs the "
               "Release builds";
    }
#if !defined(__OPTIMIZE__)
    return "this build is not optimised (no -O); scripts/benchmark.sh builds and runs the Release builds";
#elif !defined(NDEBUG)
    return "this build has assertions on (NDEBUG not set); scripts/benchmark.sh builds and runs the Release "
           "builds";
#else
    return nullptr;
#endif
}
