#!/bin/bash
# wine-run.sh <wine-loader> <winearch> <prefix-dir> cli|gui <program> [args...]
# CTest's emulator for Windows programs. The program's output goes to files that are
# printed once it exits: Wine's helper processes inherit the program's stdout and
# stderr and outlive it, and CTest would wait for its pipes to close. Line ends are
# printed Unix style. The program's exit code is passed through.
#   gui: a private Xvfb on a free display for this run; the Wine session ends before
#        the X server goes away. Callers run gui programs one at a time per prefix.
# OM_WINEDEBUG overrides WINEDEBUG=-all (e.g. OM_WINEDEBUG=err+all to see why a call
# failed); OM_WINE_TIMEOUT (seconds, default 240) bounds one run.
set -uo pipefail

if (($# < 5)); then
    echo "usage: wine-run.sh <wine-loader> <winearch> <prefix-dir> cli|gui <program> [args...]" >&2
    exit 2
fi
loader=$1
arch=$2
prefix=$3
mode=$4
shift 4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wineserver=$(dirname "$loader")/wineserver

"$here/wine-prefix.sh" "$loader" "$arch" "$prefix" >/dev/null || {
    echo "wine-run.sh: could not create the Wine prefix $prefix" >&2
    exit 125
}

export WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=${OM_WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

runs="$(dirname "$prefix")/runs"
mkdir -p "$runs"
work=$(mktemp -d "$runs/run.XXXXXX")
xvfb_pid=

cleanup() {
    if [[ -n $xvfb_pid ]]; then
        # The Wine session first: its windows and processes still talk to the X server.
        "$wineserver" -k >/dev/null 2>&1
        "$wineserver" -w >/dev/null 2>&1
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_xvfb() {
    local cookie display
    cookie=$(mcookie)
    export XAUTHORITY="$work/Xauthority"
    for display in $(seq 90 189); do
        [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]] && continue
        : >"$XAUTHORITY"
        xauth -f "$XAUTHORITY" add ":$display" . "$cookie" >/dev/null 2>&1 || return 1
        : >"$work/displayfd"
        Xvfb ":$display" -auth "$XAUTHORITY" -nolisten tcp -screen 0 1280x1024x24 \
            -displayfd 3 3>"$work/displayfd" </dev/null >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        # Xvfb writes the display number once it accepts clients.
        for _ in $(seq 100); do
            if [[ -s $work/displayfd ]]; then
                export DISPLAY=":$display"
                return 0
            fi
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.05
        done
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=
    done
    return 1
}

if [[ $mode == gui ]]; then
    if ! start_xvfb; then
        echo "wine-run.sh: could not start Xvfb" >&2
        cat "$work/xvfb.log" >&2 2>/dev/null
        exit 125
    fi
else
    unset DISPLAY
fi

run_program() {
    timeout --kill-after=10 "${OM_WINE_TIMEOUT:-240}" \
        "$loader" "$@" </dev/null >"$work/stdout" 2>"$work/stderr"
}
# A wineserver that stays a minute after its last client: one that exits when idle can
# go just as the next test connects ("wine client error ... Connection reset by peer").
"$wineserver" -p60 </dev/null >/dev/null 2>&1

run_program "$@"
rc=$?
# Wine's own failures, not the program's, are run once more: the Unix side of 32-bit
# Wine now and then dies of SIGSEGV after the program has finished (exit 139; a crash
# of the Windows program is an exception with an exit code of its own), and a client
# can lose its wineserver ("wine client error"). Each was seen about once in a
# thousand runs.
if ((rc == 139)) || { ((rc != 0)) && grep -q '^wine client error' "$work/stderr"; }; then
    first="exit $rc: $(grep -m1 '^wine client error' "$work/stderr" || echo 'the Wine loader died of SIGSEGV')"
    run_program "$@"
    rc=$?
    echo "wine-run.sh: Wine failed on the first run of $1 ($first); this was a second run" >>"$work/stderr"
fi
((rc == 124)) && echo "wine-run.sh: $1 did not finish within ${OM_WINE_TIMEOUT:-240} s" >>"$work/stderr"

sed 's/\r$//' "$work/stdout"
sed 's/\r$//' "$work/stderr" >&2
exit "$rc"
