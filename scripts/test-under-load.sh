#!/bin/bash
# Shows that the test command holds while every core is kept busy (stress-ng): the whole
# test command RUNS times in a row, then every Windows, dialog and end-to-end test of the
# built trees repeated REPEATS times (ctest --repeat until-fail), all green. Afterwards
# nothing may be left in the system's temporary folder that was not there before. Wine's
# own crashes are still run once more by cmake/wine-run.sh; how often that happened is
# counted from the tests' logs.
#   scripts/test-under-load.sh [REPEATS] [RUNS]     (default 20 and 3)
# The full output is in build/logs/under-load.log; the summary on the terminal.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/requirements.sh

repeats=${1:-20}
runs=${2:-3}
[[ $repeats =~ ^[0-9]+$ && $runs =~ ^[0-9]+$ ]] || {
    echo "usage: scripts/test-under-load.sh [REPEATS] [RUNS]" >&2
    exit 2
}
om_need stress-ng om_have_cmd stress-ng
om_install_missing || exit 1

mkdir -p build/logs
log=build/logs/under-load.log
: >"$log"
say() { echo "$*" | tee -a "$log"; }

# What the system's temporary folder held before (X's own sockets come and go).
before=$(ls -A /tmp | grep -vxE '\.X11-unix|\.X[0-9]+-lock|\.ICE-unix|\.font-unix' | sort)

stress-ng --cpu "$(nproc)" --cpu-method matrixprod --timeout 0 >/dev/null 2>&1 &
load=$!
trap 'kill $load 2>/dev/null; wait $load 2>/dev/null' EXIT
say "=== load: stress-ng keeps all $(nproc) cores busy"

# As the test command does: temporary files below the build tree, in a folder of their
# own, since the test command removes its own when it ends.
export TMPDIR=$PWD/build/tmp-under-load
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
failed=0
# Counts Wine's second runs and keeps in the log which program needed one and why, since
# the next run overwrites the tests' own logs.
retries() {
    local lines
    lines=$(cat build/*/Testing/Temporary/LastTest*.log 2>/dev/null | grep 'this was a second run')
    [[ -n $lines ]] && echo "$lines" >>"$log"
    grep -c . <<<"$lines"
}

for ((run = 1; run <= runs; ++run)); do
    start=$SECONDS
    if scripts/test-all.sh >>"$log" 2>&1; then
        say "=== the test command, run $run of $runs: passed in $((SECONDS - start)) s ($(retries) Wine retries)"
    else
        say "=== the test command, run $run of $runs: FAILED after $((SECONDS - start)) s"
        failed=1
    fi
done

# Every test of the Windows builds is a Windows test, a dialog test or a session; natively
# the sessions and the dialog's tests.
repeat() {
    local name=$1 start=$SECONDS
    shift
    if ctest "$@" --repeat until-fail:"$repeats" >>"$log" 2>&1; then
        say "=== $name, each test $repeats times: passed in $((SECONDS - start)) s ($(retries) Wine retries)"
    else
        say "=== $name, each test $repeats times: FAILED after $((SECONDS - start)) s"
        failed=1
    fi
}
for preset in windows windows-x86 release release-x86; do
    repeat "$preset" --preset "$preset"
done
repeat "native sessions and dialog" --preset native -R 'e2e_|simhost_example|SettingsDialogTest|HeadlessDialogTest|OriginConfirmTest|dxf_'

kill $load 2>/dev/null
wait $load 2>/dev/null
rm -rf "$TMPDIR"
after=$(ls -A /tmp | grep -vxE '\.X11-unix|\.X[0-9]+-lock|\.ICE-unix|\.font-unix' | sort)
left=$(comm -13 <(echo "$before") <(echo "$after"))
if [[ -n $left ]]; then
    say "=== left in /tmp:"
    say "$left"
    failed=1
else
    say "=== nothing was left in /tmp"
fi
((failed)) && { say "Under load, something failed; see $log."; exit 1; }
say "Under load, everything passed."
