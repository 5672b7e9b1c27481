#!/bin/bash
# person-window-no-display.sh <repository> <work-dir>
# scripts/window.sh with no display to show the window on: it says so and exits 1 before it
# builds or makes anything.
set -uo pipefail
repo=$1
work=$2
rm -rf "$work"
mkdir -p "$work/build"

# A display number that no X server serves here.
unserved=4711
while [[ -e /tmp/.X11-unix/X$unserved || -e /tmp/.X$unserved-lock ]]; do ((++unserved)); done

failed=0
# DISPLAY's value ("-" for unset) | what the message says
while IFS='|' read -r display message; do
    case $display in
    -) environment=(env -u DISPLAY) name=unset ;;
    '') environment=(env DISPLAY=) name=empty ;;
    *) environment=(env "DISPLAY=$display") name=$display ;;
    esac
    status=0
    "${environment[@]}" OM_WINDOW_BUILD="$work/build" "$repo/scripts/window.sh" examples/plate.session \
        </dev/null >"$work/out" 2>"$work/err" || status=$?
    problem=
    ((status == 1)) || problem="exit $status, not 1"
    [[ -s $work/out ]] && problem+="${problem:+; }output on standard output"
    grep -qF "window.sh: no display: $message" "$work/err" || problem+="${problem:+; }not the message"
    [[ -z $(ls -A "$work/build") ]] || problem+="${problem:+; }it wrote into the build tree"
    if [[ -n $problem ]]; then
        echo "FAIL: DISPLAY $name: $problem; it said:" >&2
        cat "$work/err" >&2
        failed=1
    else
        echo "DISPLAY $name: $(head -n 1 "$work/err")"
    fi
done <<EOF
-|DISPLAY is not set
|DISPLAY is not set
:$unserved|cannot open the X display DISPLAY=:$unserved.
EOF
rm -rf "$work"
exit $failed
