#!/bin/bash
# undo.sh <ryn-host.exe> <session> <work-dir>
# Undo in ryn-host.exe --window by real X input under Xvfb: one whole use (the origin,
# two holes, the confirm, both rows), then Ctrl+Z takes it back, its dimensions gone from
# the window's picture; a second Ctrl+Z has nothing left to take back. The record holds
# the undo lines, and the scripted runner plays it to the same host calls.
# Runs in a Wine slot (cmake/wine-run.sh gui-shell): $OM_WINE runs a Windows program.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/window-driver.sh"

window_test_begin "$@"

window_start "$program" "$work" "$session" --record "$record" --journal "$journal" --svg "$work/window.svg"

xdotool mousemove $(at 50 35)
wait_for "the origin prompt" grep -qF 'RynMsgPutMessage("치수원점지시(확정-설정창)")' "$journal"
pick 0 0 1 -1
pick 20 20 2 -2
pick 60 20
window_keys Return
wait_for "the end of point indication" at_least 1 "$record" '^confirm$'
pick 50 74
pick -6 30
wait_for "the end of the command" grep -qx 'end: the command is done' "$journal"
wait_for "the rows' dimensions" grep -qE '^  RynDimCreateAdditionPoint\([0-9]+, .*\) = [0-9]+$' "$journal"

window_keys ctrl+z
wait_for "the undo" grep -q '^undo: the last use of the command is taken back, 2 segment(s) with ' "$journal"
window_keys ctrl+z
wait_for "the second undo" grep -qx 'undo: nothing to take back' "$journal"
(($(count "$record" '^undo$') == 2)) || fail "the record holds $(count "$record" '^undo$') undo lines, not 2"

window_close
grep -q 'class="dimension"' "$work/window.svg" && fail "the picture still has the dimensions taken back"

window_replay_matches "$program" "$record" "$journal" "$work"
clear_plugin_key "$program" "$work"
rm -rf "$work"
echo "Ctrl+Z in the window takes the last use back, and the record replays it"
