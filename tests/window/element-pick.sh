#!/bin/bash
# element-pick.sh <ryn-host.exe> <session> <work-dir>
# Clicks in ryn-host.exe --window by real X input under Xvfb: two pixels off a hole's
# centre picks the centre exactly; on a placed dimension in shape indication picks that
# element; where nothing is near, the point under the cursor. The record, played by the
# scripted runner, gives the same host calls.
# Runs in a Wine slot (cmake/wine-run.sh gui-shell): $OM_WINE runs a Windows program.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/window-driver.sh"

window_test_begin "$@"
placed=$work/placed.session
{
    cat "$session"
    echo "place-dimension 30 10 70 10   # element 101, between the holes"
} >"$placed"
session=$placed

window_start "$program" "$work" "$session" --record "$record" --journal "$journal"
xdotool mousemove $(at 40 40)
wait_for "the origin prompt" grep -qF 'RynMsgPutMessage("치수원점지시(확정-설정창)")' "$journal"

# The origin two pixels right of and above the hole's centre.
xdotool mousemove $(at 20 20 2 -2) click 1
wait_for "the origin's pick" at_least 1 "$record" '^pick '
grep -qx 'pick 20 20' "$record" || fail "the origin is not the hole's centre: $(grep '^pick' "$record")"
grep -qE '^  RynEvtGetPoint\(1, [0-9]+\) = 0 \(20, 20\)$' "$journal" || fail "the plug-in did not get (20, 20)"

# Confirm at the first point prompt: shape indication, which wants elements.
window_keys Return
wait_for "the shape indication prompt" grep -qF 'RynMsgPutMessage("형상지시(확정 = 포인트지시)")' "$journal"

# On the placed dimension's line, a pixel below it: a pick of element 101.
xdotool mousemove $(at 50 10 0 1) click 1
wait_for "the element's pick" at_least 1 "$record" '^pick-element '
grep -qE '^pick-element 101 at [-0-9.e+]+ [-0-9.e+]+$' "$record" || fail "not a pick of element 101: $(grep '^pick-element' "$record")"
grep -qE '^event [0-9]+: code 1 pick of element 101 at ' "$journal" || fail "the host did not deliver a pick of element 101"
grep -qx '  RynDimGetDimension(101) = 0 {ref1=(30, 10), ref2=(70, 10)}' "$journal" || fail "the plug-in did not look up 101"
(($(count "$journal" '^  RynFigCreateFigure\(') == 2)) || fail "not two figures at the dimension's points"

# Where nothing is near: the cursor's own point, recorded so that it reads back the same.
xdotool mousemove $(at 40 45) click 1
wait_for "a plain pick" at_least 2 "$record" '^pick '
read -r _ x y < <(grep '^pick ' "$record" | tail -n 1)
[[ $x != 40 && $y != 45 ]] || fail "the pick at ($x, $y) was snapped to something"
grep -qx "event [0-9]*: code 1 pick ($x, $y), element 0, instance 0, detail 0" "$journal" ||
    fail "the host did not deliver the pick at ($x, $y) as recorded"

window_close

window_replay_matches "$program" "$record" "$journal" "$work"
clear_plugin_key "$program" "$work"
rm -rf "$work"
echo "snapped, element and plain picks in the window, recorded and replayed alike"
