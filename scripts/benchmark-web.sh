#!/usr/bin/env bash
# The page's speed in a cursor motion (docs/performance.md): the optimised page in
# Debian's headless Chromium (playwright-core from tests/browser's lock file), the
# command led to its X placement step with 50 picked points (the native benchmark's
# scattered layout), then real pointer moves over the drawing, each timed by the page
# (?bench): from the pointermove to the drawing updated for it, and the module call that
# delivers the move. Then the native plug-in's motion at the same 50 points (preset
# bench), and last one line: the page's motion against the 4 ms target.
#   scripts/benchmark-web.sh [--motions N] [--warm-up N] [--native-ns NS] [--profile]
# --native-ns takes the native figure as given (docs/performance.md) in place of
# building and running the native benchmark; --profile also writes the page's CPU
# profile (Chrome DevTools format) of the timed motions.
# Not a test: nothing here fails on speed. The page is the one a person loads: the
# web-release preset's when there is one, else the wasm preset configured as Release
# (-O2 -DNDEBUG, no tests) into build/web-bench. Results stay in <tree>/browser-bench/out.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

motions=2000
warm_up=200
native_ns=
profile=()
usage() {
    echo "usage: scripts/benchmark-web.sh [--motions 100..100000] [--warm-up 0..10000] [--native-ns NS] [--profile]" >&2
    exit 2
}
while (($#)); do
    case $1 in
    --motions)
        (($# >= 2)) && [[ $2 =~ ^[1-9][0-9]{2,4}$|^100000$ ]] || usage
        motions=$2
        shift 2
        ;;
    --warm-up)
        (($# >= 2)) && [[ $2 =~ ^[0-9]{1,4}$|^10000$ ]] || usage
        warm_up=$2
        shift 2
        ;;
    --native-ns)
        (($# >= 2)) && [[ $2 =~ ^[0-9]{1,7}(\.[0-9]{1,3})?$ ]] || usage
        native_ns=$2
        shift 2
        ;;
    --profile)
        profile=(--profile motion.cpuprofile)
        shift
        ;;
    *) usage ;;
    esac
done

target_ms=4
chromium=${OM_CHROMIUM:-/usr/bin/chromium}
[[ -x $chromium ]] || { echo "benchmark-web.sh: no Chromium at $chromium (scripts/requirements.sh installs it)" >&2; exit 1; }
command -v node >/dev/null && command -v npm >/dev/null ||
    { echo "benchmark-web.sh: the node and npm commands are needed" >&2; exit 1; }

if grep -q '"name": "web-release"' CMakePresets.json; then
    tree=build/web-release
    configure=(cmake --preset web-release)
    how="preset web-release"
else
    tree=build/web-bench
    configure=(cmake --preset wasm -B "$tree" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
        "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DOM_BUILD_TESTS=OFF)
    how="preset wasm as Release, -O2 -DNDEBUG, in $tree"
fi
work=$PWD/$tree/browser-bench
page_file=$PWD/$tree/web/index.html
source_dir=$PWD
results=$work/out
rm -rf "$results"
mkdir -p "$results"

# step <log> <command...>: runs a build step quietly, its log shown when it fails.
step() {
    local log=$results/$1
    shift
    if ! "$@" >>"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "benchmark-web.sh: failed: $* (log: $log)" >&2
        exit 1
    fi
}

echo "=== building the page ($how)"
step build-page.log "${configure[@]}"
step build-page.log cmake --build "$tree" -j8 --target om_web_page
step build-page.log cmake -DSOURCE="$PWD/tests/browser" -DTARGET="$work" -P tests/browser/prepare.cmake

{
    echo "commit: $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- 2>/dev/null || echo ' (with changes)')"
    echo "cpu: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores"
    echo "chromium: $("$chromium" --version 2>/dev/null | head -n 1)"
    echo "node: $(node --version)"
    echo "page: $tree/web/index.html ($how)"
    echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$results/machine.txt"

echo "=== the page: $warm_up motions to warm up, then $motions timed"
(cd "$work" && OM_PAGE="$page_file" OM_SOURCE_DIR="$source_dir" OM_BROWSER_OUT="$results" OM_RUNNER='[]' \
    OM_CHROMIUM="$chromium" node bench-motion.mjs --motions "$motions" --warm-up "$warm_up" "${profile[@]}" \
    >"$results/page.txt" 2>"$results/page.err") || {
    cat "$results/page.err" >&2
    echo "benchmark-web.sh: the page's run failed" >&2
    exit 1
}
echo "load after the page: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$results/machine.txt"

if [[ -z $native_ns ]]; then
    echo "=== the native plug-in at the same 50 points (preset bench)"
    step build-native.log cmake --preset bench
    step build-native.log cmake --build --preset bench -j8 --target om_preview_benchmark
    step native.log build/bench/bin/om_preview_benchmark --benchmark_filter='^motion/scattered/50$' \
        --benchmark_min_time=0.05 --benchmark_repetitions=9 --benchmark_format=json \
        --benchmark_out="$results/native.json"
    native_source="measured now, the fastest of 9 repetitions"
else
    native_source="as given"
fi

python3 - "$results" "$target_ms" "${native_ns:-}" "$native_source" <<'EOF'
import json, sys
results, target_ms, native_ns, native_source = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4]
page = json.load(open(f"{results}/motion.json"))
if native_ns:
    native = float(native_ns)
else:
    runs = [b for b in json.load(open(f"{results}/native.json"))["benchmarks"] if b.get("run_type") == "iteration"]
    scale = {"ns": 1, "us": 1e3, "ms": 1e6}
    native = min(b["real_time"] * scale[b["time_unit"]] for b in runs)
for line in open(f"{results}/machine.txt"):
    print(line.rstrip())
print(f"motions timed: {page['motions']}, points: {page['points']}, preview dimensions per motion: {page['previews']}")
rows = [
    ("the drawing updated: handler + its frame's rendering", "updated"),
    ("  the handler: pointermove to the DOM updated", "handler"),
    ("    the module call that delivers the move", "module"),
    ("    the scene and state out of the module (JSON)", "scene"),
    ("    the DOM: the drawing drawn (the live canvas painted)", "dom"),
    ("  the frame: style, layout, paint", "render"),
    ("pointermove to the frame painted (the wait for it included)", "latency"),
]
print()
print(f"| {'per motion, ms':<62} | median |    p95 |    max |")
print(f"|{'-' * 64}|-------:|-------:|-------:|")
for label, key in rows:
    f = page[key]
    print(f"| {label:<62} | {f['median']:6.2f} | {f['p95']:6.2f} | {f['max']:6.2f} |")
share = page["moduleShare"]
print(f"\nthe module call's share of the drawing updated: median {share['median']:.2f}, p95 {share['p95']:.2f}")
updated = page["updated"]
module = page["module"]["median"]
print(f"native plug-in, one motion at 50 scattered points: {native:.0f} ns ({native_source})")
print(f"page ÷ native: the drawing updated {updated['median'] * 1e6 / native:.0f} times, the module call {module * 1e6 / native:.0f} times")
within = updated["median"] < target_ms
print(f"\nVerdict: {'within' if within else 'beyond'} target: one cursor motion at 50 points takes the page "
      f"{updated['median']:.2f} ms to the drawing updated (median; 95th percentile {updated['p95']:.2f} ms), "
      f"{updated['median'] / target_ms:.2f} of the {target_ms:g} ms target; the module's call {module:.2f} ms of it, "
      f"{module * 1e6 / native:.0f} times the native plug-in's {native:.0f} ns")
EOF
