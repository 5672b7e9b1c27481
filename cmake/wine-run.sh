#!/bin/bash
# wine-run.sh <wine-loader> <winearch> <prefix-dir> cli|gui|gui-shell <program> [args...]
# CTest's emulator for Windows programs. The program's output goes to files that are
# printed once it exits: Wine's helper processes inherit the program's stdout and
# stderr and outlive it, and CTest would wait for its pipes to close. Line ends are
# printed Unix style. The program's exit code is passed through.
#   Every run has the Korean locale of the build tree (LOCPATH, LC_ALL=ko_KR.UTF-8):
#   Wine then gives ANSI and OEM code page 949, as on the Korean Windows the plug-in runs on.
#   cli: the prefix <prefix-dir>, shared by every such run of the build; no display.
#   gui: a prefix of its own for this run, one of OM_WINE_GUI_SLOTS (default 4) made from
#        the name <prefix-dir>-<n>, taken under a lock, so that as many window tests run
#        side by side as there are slots, each with its own Wine session (activation is
#        per desktop) and its own Xvfb on a display Xvfb picks itself; the Wine session
#        ends before the X server goes away.
#   gui-shell: as gui, but <program> is a Unix command run in that environment (DISPLAY,
#        XAUTHORITY, WINEPREFIX), with OM_WINE naming the command that runs a Windows
#        program there (the Wine loader in the Korean locale); for tests that drive a
#        window with X input (xdotool) from outside. Its output is passed through as it comes.
# Wine is quiet (WINEDEBUG=-all), but for window runs it still says when a window could
# not be made at all (err+winediag: no display driver, no desktop), the one Wine failure
# that otherwise looks like a dialog that never opened. OM_WINEDEBUG overrides it (e.g.
# OM_WINEDEBUG=err+all to see why a call failed); OM_WINE_TIMEOUT (seconds, default 240)
# bounds one run.
set -uo pipefail

if (($# < 5)); then
    echo "usage: wine-run.sh <wine-loader> <winearch> <prefix-dir> cli|gui|gui-shell <program> [args...]" >&2
    exit 2
fi
loader=$1
arch=$2
prefix=$3
mode=$4
shift 4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wineserver=$(dirname "$loader")/wineserver
wine_dir=$(dirname "$prefix")

# A window test takes the first free slot, or waits for one.
if [[ $mode == gui || $mode == gui-shell ]]; then
    slots=${OM_WINE_GUI_SLOTS:-4}
    slot=
    while [[ -z $slot ]]; do
        for ((n = 0; n < slots; ++n)); do
            exec 7>"$prefix-$n.slot"
            if flock -n 7; then
                slot=$n
                break
            fi
            exec 7>&-
        done
        [[ -n $slot ]] || sleep 0.2
    done
    prefix=$prefix-$slot
fi

# A prefix deleted since the build is made again as the build made it: from the seed.
"$here/wine-prefix.sh" "$loader" "$arch" "$prefix" "$(dirname "$prefix")/seed-prefix" >/dev/null 7>&- || {
    echo "wine-run.sh: could not create the Wine prefix $prefix" >&2
    exit 125
}

quiet=-all
[[ $mode == cli ]] || quiet=-all,err+winediag
export WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=${OM_WINEDEBUG:-$quiet}
# The wineserver's folder (Debian's Wine makes it in TMPDIR and names it in the prefix),
# and every other temporary file of Wine's, below the build tree: every run of a prefix
# must look in the same place, whoever starts it.
export TMPDIR=$wine_dir/tmp
mkdir -p "$TMPDIR"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# For Wine only: this shell has no use for the locale.
korean=(env "LOCPATH=$wine_dir/locale" LC_ALL=ko_KR.UTF-8)

runs="$wine_dir/runs"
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

# Xvfb chooses a free display itself and writes its number once it accepts clients.
# Its authority file holds one cookie; the client's file gets the cookie for that display.
start_xvfb() {
    local cookie display
    cookie=$(mcookie)
    xauth -f "$work/server-auth" add :0 . "$cookie" >/dev/null 2>&1 || return 1
    Xvfb -displayfd 3 -auth "$work/server-auth" -nolisten tcp -screen 0 1280x1024x24 \
        3>"$work/displayfd" </dev/null >"$work/xvfb.log" 2>&1 7>&- &
    xvfb_pid=$!
    for _ in $(seq 200); do
        display=$(<"$work/displayfd")
        if [[ $display =~ ^[0-9]+$ ]]; then
            export XAUTHORITY="$work/Xauthority" DISPLAY=":$display"
            xauth -f "$XAUTHORITY" add "$DISPLAY" . "$cookie" >/dev/null 2>&1 || return 1
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    return 1
}

if [[ $mode == gui || $mode == gui-shell ]]; then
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
        "${korean[@]}" "$loader" "$@" </dev/null >"$work/stdout" 2>"$work/stderr" 7>&-
}
# A wineserver that stays a minute after its last client: one that exits when idle can
# go just as the next test connects ("wine client error ... Connection reset by peer").
"${korean[@]}" "$wineserver" -p60 </dev/null >/dev/null 2>&1 7>&-

if [[ $mode == gui-shell ]]; then
    export OM_WINE="env LOCPATH=$wine_dir/locale LC_ALL=ko_KR.UTF-8 $loader"
    "$@" </dev/null 7>&-
    exit $?
fi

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
