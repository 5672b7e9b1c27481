#!/bin/bash
# drawing-pick.sh <ryn-host.exe> <session> <work-dir> <drawing.dxf>
# ryn-host.exe --window --drawing: a person's picks, by real X input under Xvfb, a few
# pixels off the drawing's points (a block's circle centre, a turned block's, a polyline
# vertex) snap to them exactly; Home fits the drawing again after a zoom; the record begins
# with the drawing and, played by the scripted runner, gives the same host calls and
# the same pictures.
# Runs in a Wine slot (cmake/wine-run.sh gui-shell): $OM_WINE runs a Windows program.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/window-driver.sh"

window_test_begin "$1" "$2" "$3"
drawing=$4

window_start "$program" "$work" "$session" --drawing "$drawing" --record "$record" --journal "$journal" \
    --svg "$work/window.svg" --dxf "$work/window.dxf"
grep -q '^drawing: part.dxf, ' "$journal" || fail "the journal does not say the drawing was loaded"

fitted=$VIEW_SCALE
xdotool mousemove $(at 80 50) click 5
wait_for "the zoom" eval '[[ $(grep "^view " "$WINDOW_INFO") != *" $fitted" ]]'
window_keys Home
wait_for "Home to fit the drawing again" eval '[[ $(grep "^view " "$WINDOW_INFO") == *" $fitted" ]]'
window_read_info

pick 0 0 -2 1                   # the origin: nothing to snap to within 6 pixels
pick 12 12 2 -1                 # a mounting hole of the arrayed block
pick 47.091034656191326 69 -2 2  # a bolt hole of a turned block
pick 8 0 1 2                    # a vertex of the outline
window_close

head -n 1 "$record" | grep -qE '^drawing ".*part\.dxf"   # --drawing$' ||
    fail "the record does not begin with the drawing: $(head -n 1 "$record")"
for point in "12 12" "47.091034656191326 69" "8 0"; do
    grep -qx "pick $point" "$record" || fail "no exact pick at ($point) in the record"
done
grep -qx "pick 0 0" "$record" && fail "the origin snapped to a point it is not near"
grep -q 'g class="drawing"' "$work/window.svg" || fail "the window run's picture has no drawing"

window_replay_matches "$program" "$record" "$journal" "$work"
clear_plugin_key "$program" "$work"
rm -rf "$work"
echo "the window's picks snap to the drawing's points, and its record replays with the drawing"
