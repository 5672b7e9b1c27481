#!/bin/bash
# mouse-session.sh <ryn-host.exe> <session> <work-dir>
# A person's session in ryn-host.exe --window, by real X input under Xvfb: the settings
# dialog (the check box, the layer typed, OK), an origin, holes picked a few pixels off
# their centres, one hole picked again, a zoom, the X row's preview following the
# cursor, both rows picked; then the window is closed with Alt+F4. The record, played
# by the scripted runner, must give the same host calls.
# Runs in a Wine slot (cmake/wine-run.sh gui-shell): $OM_WINE runs a Windows program.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/window-driver.sh"

window_test_begin "$@"

window_start "$program" "$work" "$session" --record "$record" --journal "$journal" \
    --svg "$work/window.svg" --dxf "$work/window.dxf"

# Into the drawing: the first motion starts the command at its origin prompt.
xdotool mousemove $(at 50 35)
wait_for "the origin prompt" grep -qF 'RynMsgPutMessage("치수원점지시(확정-설정창)")' "$journal"

# Confirm at the origin prompt: the settings dialog, used with the mouse and the keys.
window_keys Return
wait_for "the settings dialog" dialog_shown
window_read_info
xdotool mousemove $(dialog_control_at 12014) click 1
wait_for "the check box's click" grep -qx 'window: dialog click 12014' "$journal"
xdotool mousemove $(dialog_control_at 12015) click 1
dialog_keys End BackSpace
dialog_type 12
xdotool mousemove $(dialog_control_at 1) click 1
wait_for "the confirm that opened the dialog to end" at_least 1 "$record" '^confirm$'
wait_for "the dialog to go" dialog_gone

# One notch of the wheel out, about the drawing's middle: more room for the rows.
scale=$VIEW_SCALE
xdotool mousemove $(at 50 35) click 5
wait_for "the zoom" eval '[[ $(grep "^view " "$WINDOW_INFO") != *" $scale" ]]'
window_read_info

pick 0 0 1 -1     # the origin: the outline's corner, a pixel off
pick 20 20 2 -2   # a hole, two pixels off its centre
pick 60 20
pick 20 50 -2 0
pick 45 60 -1 2
pick 45 60 2 1    # the same hole again: taken out
window_keys Return
wait_for "the end of point indication" at_least 2 "$record" '^confirm$'

# The X row: each motion replaces the preview.
moves=$(count "$record" '^move ')
xdotool mousemove $(at 50 74)
wait_for "a motion in the X row step" at_least $((moves + 1)) "$record" '^move '
xdotool mousemove $(at 50 80)
wait_for "a second motion" at_least $((moves + 2)) "$record" '^move '
pick 50 80
# The Y row.
pick -10 30
wait_for "the end of the command" grep -qx 'end: the command is done' "$journal"

window_close
grep -q 'class="dimension"' "$work/window.svg" || fail "the window run drew no picture of the rows"

# The record: the session as written, then the dialog's actions before the confirm that
# opened it, the picks snapped to the exact points.
cmp -s <(head -n "$(wc -l <"$session")" "$record") "$session" || fail "the record does not begin with the session"
grep -A3 -x 'dialog click 12014' "$record" | paste -sd'|' |
    grep -qx 'dialog click 12014|dialog type 12015 "12"|dialog click 1|confirm' ||
    fail "the dialog's actions are not recorded before their confirm: $(grep -A3 '^dialog' "$record" | paste -sd'|')"
for point in "0 0" "20 20" "60 20" "20 50"; do
    grep -qx "pick $point" "$record" || fail "no exact pick at ($point) in the record"
done
(($(count "$record" '^pick 45 60$') == 2)) || fail "the hole (45, 60) is not picked twice"
# The journal: the host handed the plug-in the exact centre, and the dialog's layer counts.
grep -qE '^  RynEvtGetPoint\(1, [0-9]+\) = 0 \(20, 20\)$' "$journal" || fail "the plug-in did not get (20, 20)"
(($(count "$journal" '^  RynSgmCreateSegment\(1, 2\) = ') >= 2)) || fail "no preview followed the cursor"
(($(count "$journal" '^  RynSgmChangeLayer\([0-9]+, 12\) = 0$') == 4)) || fail "the rows are not on layer 12"

window_replay_matches "$program" "$record" "$journal" "$work"
clear_plugin_key "$program" "$work"
rm -rf "$work"
echo "the window's mouse session, recorded and replayed, gives the same host calls"
