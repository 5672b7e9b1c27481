#!/usr/bin/env bash
# Builds the preview benchmark with optimisation and runs it.
#   scripts/benchmark.sh [extra Google Benchmark flags]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOM_BUILD_TESTS=OFF -DOM_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target om_preview_benchmark >/dev/null
exec build/bench/bin/om_preview_benchmark --benchmark_min_time=0.5 --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@"
