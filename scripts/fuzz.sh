#!/usr/bin/env bash
# Runs the fuzz targets (libFuzzer, ASan + UBSan). A target is every folder of
# fuzz/corpus/ whose om_<name>_fuzzer is built; docs/fuzzing.md has the details.
#
#   scripts/fuzz.sh [--preset P] [SECONDS] [TARGET...]
#       The bounded run of the test command: every target side by side, SECONDS each
#       (default 60), in the native-sanitize build (or preset P). One line per target
#       starting with "fuzz:"; fails when any target finds a fault.
#   scripts/fuzz.sh --campaign SECONDS [--jobs N] [TARGET...]
#       A campaign: the fuzz-campaign build (-O2), libFuzzer's fork mode over N workers
#       (default: nproc; also OM_FUZZ_JOBS), SECONDS per target, one target after the
#       other. Afterwards the corpus is minimised (-merge=1) into fuzz/corpus/<target>/,
#       ready to commit, so that campaigns on different machines add up.
#
# Each target keeps what it learns in build/<preset>/fuzz-work/<target>/corpus, beside
# the committed seeds and regressions, which it only reads. An input that breaks an
# invariant lands in build/<preset>/fuzz-work/<target>/artifacts/; once the fault is
# fixed, copy it into fuzz/regressions/<target>/, so that every build replays it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# libFuzzer's options per target: how long an input may grow.
declare -A target_options=(
    [command]="-max_len=1024"  # the command's byte form
    [session]="-max_len=4096"  # a session script
    [registry]="-max_len=4096" # a registry file
    [dxf]="-max_len=16384 -dict=fuzz/dxf.dict -rss_limit_mb=1024 -malloc_limit_mb=64" # a DXF file
    [dxf-merge]="-max_len=16384 -dict=fuzz/dxf.dict -rss_limit_mb=1024 -malloc_limit_mb=64" # a drawing merged into
)
default_options="-max_len=4096"

usage() {
    echo "usage: scripts/fuzz.sh [--preset P] [SECONDS] [TARGET...]" >&2
    echo "       scripts/fuzz.sh --campaign SECONDS [--jobs N] [TARGET...]" >&2
    exit 2
}

campaign=0
preset=native-sanitize
seconds=
jobs=${OM_FUZZ_JOBS:-$(nproc)}
wanted=()
while (($#)); do
    case $1 in
    --campaign) campaign=1 ;;
    --jobs) jobs=${2:-}; shift ;;
    --preset) preset=${2:-}; shift ;;
    -*) usage ;;
    *)
        if [[ -z $seconds && $1 =~ ^[0-9]+$ ]]; then seconds=$1; else wanted+=("$1"); fi
        ;;
    esac
    shift
done
((campaign)) && { [[ -n $seconds ]] || usage; preset=fuzz-campaign; }
seconds=${seconds:-60}
[[ $jobs =~ ^[1-9][0-9]*$ && -n $preset ]] || usage

# UBSan stops at the first report (the builds say -fno-sanitize-recover); the
# sanitizers' other options stay at their defaults.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

build_log=build/$preset/fuzz-build.log
mkdir -p "build/$preset"
if ! { cmake --preset "$preset" && cmake --build --preset "$preset" --target om_fuzzers; } >"$build_log" 2>&1; then
    tail -n 40 "$build_log"
    echo "fuzz: the $preset build failed; its output is in $build_log" >&2
    exit 1
fi

targets=()
for folder in fuzz/corpus/*/; do
    name=$(basename "$folder")
    if ((${#wanted[@]})) && [[ " ${wanted[*]} " != *" $name "* ]]; then continue; fi
    if [[ ! -x build/$preset/bin/om_${name}_fuzzer ]]; then
        echo "fuzz: $name: skipped, no om_${name}_fuzzer in build/$preset/bin"
        continue
    fi
    targets+=("$name")
done
for name in "${wanted[@]}"; do
    [[ -d fuzz/corpus/$name ]] || { echo "fuzz: no target $name (no folder fuzz/corpus/$name)" >&2; exit 2; }
done
((${#targets[@]})) || { echo "fuzz: no target to run" >&2; exit 1; }

work_of() { echo "build/$preset/fuzz-work/$1"; }
count_in() { find "$1" -maxdepth 1 -type f | wc -l; }

# The corpora of a target: what it learned first (libFuzzer adds to the first one
# only), then the committed seeds and regressions.
corpora_of() {
    local work
    work=$(work_of "$1")
    echo "$work/corpus fuzz/corpus/$1"
    [[ -d fuzz/regressions/$1 ]] && echo "fuzz/regressions/$1"
    return 0
}

# The last coverage libFuzzer reported: "cov: N ft: M".
coverage_in() {
    local last
    last=$(grep -aoE 'cov: [0-9]+ ft: [0-9]+' "$1" | tail -n 1 || true)
    echo "${last:-cov: - ft: -}"
}

# The last line of a run, for a newcomer: how many runs over all the targets, and
# whether any found a fault.
total_runs=0
faulty=()
verdict() {
    local name found=''
    if ((${#faulty[@]})); then
        for name in "${faulty[@]}"; do found+="${found:+, }$name (its input in $(work_of "$name")/artifacts/)"; done
        echo "fuzz: FAULT found in $total_runs runs, by $found; see above"
    else
        echo "fuzz: no fault found in $total_runs runs (${#targets[@]} targets: ${targets[*]})"
    fi
}

# A fault's report: the artifact libFuzzer wrote, and the log's end.
report_fault() {
    local name=$1 log=$2
    tail -n 40 "$log" >&2
    echo "fuzz: $name found a fault: $(grep -aoE "Test unit written to [^ ]+" "$log" | tail -n 1 | cut -d' ' -f5-)" >&2
}

if ((!campaign)); then
    declare -A pid
    for name in "${targets[@]}"; do
        work=$(work_of "$name")
        mkdir -p "$work/corpus" "$work/artifacts"
        # shellcheck disable=SC2046,SC2086
        build/$preset/bin/om_${name}_fuzzer ${target_options[$name]:-$default_options} \
            -max_total_time="$seconds" -timeout=20 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
            $(corpora_of "$name") >"$work/last-run.log" 2>&1 &
        pid[$name]=$!
    done
    failed=0
    for name in "${targets[@]}"; do
        status=0
        wait "${pid[$name]}" || status=$?
        work=$(work_of "$name")
        log=$work/last-run.log
        runs=$(grep -aoE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
        rate=$(grep -aoE 'stat::average_exec_per_sec: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
        total_runs=$((total_runs + runs))
        if ((status != 0)); then
            echo "fuzz: $name: FAULT (exit $status) after $runs runs, $(coverage_in "$log"), log in $log"
            report_fault "$name" "$log"
            faulty+=("$name")
            failed=1
        else
            echo "fuzz: $name: $runs runs in $seconds s, $rate a second, $(coverage_in "$log")," \
                "corpus $(count_in "$work/corpus") inputs, log in $log"
        fi
    done
    verdict
    exit $failed
fi

# A campaign, one target after the other.
history=build/$preset/fuzz-work/campaigns.txt
failed=0
for name in "${targets[@]}"; do
    work=$(work_of "$name")
    mkdir -p "$work/corpus" "$work/artifacts"
    fuzzer=build/$preset/bin/om_${name}_fuzzer
    options=${target_options[$name]:-$default_options}
    log=$work/campaign.log
    echo "fuzz: $name: campaign of $seconds s on $jobs workers, log in $log"
    start=$SECONDS
    status=0
    # shellcheck disable=SC2046,SC2086
    $fuzzer $options -fork="$jobs" -max_total_time="$seconds" -timeout=20 -artifact_prefix="$work/artifacts/" \
        $(corpora_of "$name") >"$log" 2>&1 || status=$?
    wall=$((SECONDS - start))
    runs=$(grep -aoE '^#[0-9]+:' "$log" | tail -n 1 | tr -d '#:' || true)
    runs=${runs:-0}
    total_runs=$((total_runs + runs))

    # Minimise into a fresh folder that starts with the hand-made seeds (any file not
    # named by its SHA-1 as libFuzzer names them), so that they always stay; then the
    # result replaces the fuzzer-made files of fuzz/corpus/<target>.
    merged=$work/merged
    rm -rf "$merged"
    mkdir -p "$merged"
    find "fuzz/corpus/$name" -maxdepth 1 -regextype posix-extended -type f ! -regex '.*/[0-9a-f]{40}' -exec cp {} "$merged/" \;
    before=$(count_in "fuzz/corpus/$name")
    # shellcheck disable=SC2086
    if ! $fuzzer $options -merge=1 "$merged" "fuzz/corpus/$name" "$work/corpus" >"$work/merge.log" 2>&1; then
        tail -n 20 "$work/merge.log" >&2
        echo "fuzz: $name: the merge failed; fuzz/corpus/$name is as it was" >&2
        exit 1
    fi
    find "fuzz/corpus/$name" -maxdepth 1 -regextype posix-extended -type f -regex '.*/[0-9a-f]{40}' -delete
    find "$merged" -maxdepth 1 -regextype posix-extended -type f -regex '.*/[0-9a-f]{40}' -exec cp {} "fuzz/corpus/$name/" \;
    after=$(count_in "fuzz/corpus/$name")

    rate=$((wall > 0 ? runs / wall : 0))
    line="fuzz: $name: $runs runs in $wall s on $jobs workers, $rate a second, $(coverage_in "$log"), corpus $after inputs after merge (was $before)"
    if ((status != 0)); then
        line="$line, FAULT (exit $status)"
        report_fault "$name" "$log"
        faulty+=("$name")
        failed=1
    fi
    echo "$line"
    echo "$(date -u +%Y-%m-%dT%H:%M:%SZ) $line" >>"$history"
done
verdict
exit $failed
