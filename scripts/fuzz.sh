#!/usr/bin/env bash
# Runs the command fuzzer (libFuzzer, ASan + UBSan) for a given time.
#   scripts/fuzz.sh [SECONDS]          (default 600)
# It builds the native-sanitize preset's fuzzer, starts from the committed seeds in
# fuzz/corpus and every input that once found a fault (fuzz/regressions), and keeps
# what it learns in build/fuzz-work/corpus. An input that breaks an invariant is
# written to build/fuzz-work/artifacts/; copy it into fuzz/regressions/ once fixed,
# so that every build replays it from then on.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-600}
[[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2; }

cmake --preset native-sanitize >/dev/null
cmake --build --preset native-sanitize --target om_command_fuzzer >/dev/null

work=build/fuzz-work
mkdir -p "$work/corpus" "$work/artifacts"
log=$work/last-run.log
set +e
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build/native-sanitize/bin/om_command_fuzzer -max_total_time="$seconds" -timeout=20 -max_len=1024 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" fuzz/corpus/command fuzz/regressions/command >"$log" 2>&1
status=$?
set -e
runs=$(grep -aoE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
echo "fuzz: $runs runs in ${seconds} s, corpus $(ls "$work/corpus" | wc -l) inputs, log in $log"
if ((status != 0)); then
    tail -n 40 "$log"
    echo "fuzz: an input broke an invariant; it is in $work/artifacts/" >&2
    exit 1
fi
