#!/usr/bin/env bash
# The preview benchmark in one run (docs/performance.md): natively (Google Benchmark,
# preset bench) and through the shipped OrdinateMarker.dll of both release builds under
# Wine (bench/PreviewDriver.cpp with its counting RynLib.dll, in build/<preset>/bin/bench),
# then one table of the figures and their ratios, and last one line: the figures against
# the target, "within target" or "beyond target".
#   scripts/benchmark.sh [--rounds N] [--repetitions N] [--min-time SECONDS]
# The three builds take turns, round after round, so that the slow spells of a shared
# machine fall on all of them alike; the tables give, per case, the fastest round and the
# median of the rounds.
# The results stay in build/bench/results/. Nothing here needs the native ryn-host, so
# the native test build need not come first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

rounds=15
repetitions=3
min_time=0.05
usage() {
    echo "usage: scripts/benchmark.sh [--rounds 1..100] [--repetitions 1..1000] [--min-time SECONDS]" >&2
    exit 2
}
while (($#)); do
    case $1 in
    --rounds)
        (($# >= 2)) && [[ $2 =~ ^[1-9][0-9]{0,2}$ ]] && (($2 <= 100)) || usage
        rounds=$2
        shift 2
        ;;
    --repetitions)
        (($# >= 2)) && [[ $2 =~ ^[1-9][0-9]{0,3}$ ]] && (($2 <= 1000)) || usage
        repetitions=$2
        shift 2
        ;;
    --min-time)
        (($# >= 2)) && [[ $2 =~ ^[0-9]{1,2}(\.[0-9]{1,3})?$ ]] || usage
        min_time=$2
        shift 2
        ;;
    *) usage ;;
    esac
done

results=$PWD/build/bench/results
rm -rf "$results"
mkdir -p "$results"

# step <log> <command...>: runs a build step quietly, its log shown when it fails.
step() {
    local log=$results/$1
    shift
    if ! "$@" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "benchmark.sh: failed: $* (log: $log)" >&2
        exit 1
    fi
}

echo "=== building: native (preset bench), release, release-x86"
step build-native.log cmake --preset bench
step build-native.log cmake --build --preset bench -j8
declare -A loader=([release]=/usr/lib/wine/wine64 [release-x86]=/usr/lib/wine/wine)
declare -A arch=([release]=win64 [release-x86]=win32)
declare -A label=([release]=x86_64 [release-x86]=i686)
for preset in release release-x86; do
    step "build-$preset.log" cmake --preset "$preset"
    step "build-$preset.log" cmake --build --preset "$preset" -j8 --target om_preview_driver
done

{
    echo "commit: $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- 2>/dev/null || echo ' (with changes)')"
    echo "cpu: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores"
    echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$results/machine.txt"

for ((round = 1; round <= rounds; ++round)); do
    echo "load at round $round: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$results/machine.txt"
    echo "=== round $round of $rounds: native"
    native_out=$results/native-$round.txt
    if ! build/bench/bin/om_preview_benchmark --benchmark_min_time="$min_time" --benchmark_repetitions="$repetitions" \
        --benchmark_report_aggregates_only=true \
        --benchmark_out="$results/native-$round.json" --benchmark_out_format=json >"$native_out" 2>&1; then
        cat "$native_out" >&2
        exit 1
    fi
    # Debian's library calls itself a Debug build; docs/performance.md says why that does not matter.
    if ((round == 1)) && grep -q 'Library was built as DEBUG' "$native_out"; then
        echo "note: Google Benchmark's \"Library was built as DEBUG\" is harmless: Debian builds the library without -DNDEBUG, the timed loop is ours, -O2 -DNDEBUG (docs/performance.md)"
    fi
    grep -E '^(motion|floor)/[^ ]*(_median)? ' "$native_out" | grep -vE '_(mean|stddev|cv) '
    for preset in release release-x86; do
        echo "=== round $round of $rounds: ${label[$preset]} under Wine, build/$preset/bin/bench/om_preview_driver.exe"
        # One run lasts a few seconds; give it room on a busy machine.
        OM_WINE_TIMEOUT=600 cmake/wine-run.sh "${loader[$preset]}" "${arch[$preset]}" "$PWD/build/$preset/wine/prefix" \
            cli "$PWD/build/$preset/bin/bench/om_preview_driver.exe" --repetitions "$repetitions" --min-time "$min_time" |
            tee "$results/${label[$preset]}-$round.txt"
    done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$results/machine.txt"

echo
echo "=== the preview motion: $rounds rounds, each a median of $repetitions repetitions of at least $min_time s"
cat "$results/machine.txt"
/usr/bin/python3 scripts/benchmark-table.py --native "$results"/native-*.json \
    --x86_64 "$results"/x86_64-*.txt --i686 "$results"/i686-*.txt | tee "$results/table.md"
