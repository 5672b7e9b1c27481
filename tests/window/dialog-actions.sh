#!/bin/bash
# dialog-actions.sh <ryn-host.exe> <session> <work-dir>
# The settings dialog used in ryn-host.exe --window by real X input under Xvfb, three
# times at the origin prompt: by the keys (Tab, Space on the check box, Tab into the
# edit and typing over its text, Enter and Escape, which do nothing, Alt+F4); then closed
# with its close box; then by the mouse with the layer typed, and Cancel. Each way is
# recorded as the runner's actions before its confirm, and the record played by the
# scripted runner gives the same host calls. Last, OK with the layer typed.
# Runs in a Wine slot (cmake/wine-run.sh gui-shell): $OM_WINE runs a Windows program.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/window-driver.sh"

window_test_begin "$@"

window_start "$program" "$work" "$session" --record "$record" --journal "$journal"
xdotool mousemove $(at 50 35)
wait_for "the origin prompt" grep -qF 'RynMsgPutMessage("치수원점지시(확정-설정창)")' "$journal"

confirms=0
open_dialog() {
    xdotool mousemove $(at 50 35)
    window_keys Return
    wait_for "the settings dialog" dialog_shown
    window_read_info
}
dialog_done() {
    confirms=$((confirms + 1))
    wait_for "the dialog's confirm $confirms to end" at_least "$confirms" "$record" '^confirm$'
    wait_for "the dialog to go" dialog_gone
}

# 1. The keys only. The focus starts on OK; Tab goes to the check box, Space clicks it,
#    Tab goes into the edit (now enabled) and selects its text, which "5" replaces.
open_dialog
dialog_keys Tab space Tab
dialog_type 5
dialog_keys Return Escape alt+F4
dialog_done

# 2. The close box.
open_dialog
read -r _ x y < <(grep '^close ' "$WINDOW_INFO") || fail "the dialog's close box was not found"
xdotool mousemove "$x" "$y" click 1
dialog_done

# 3. The mouse: the check box, the layer typed, a click on the host's window while the
#    dialog is open (it reaches no handler: no pick, no misuse), Cancel.
open_dialog
xdotool mousemove $(dialog_control_at 12014) click 1
xdotool mousemove $(dialog_control_at 12015) click 1
dialog_keys End BackSpace
dialog_type 9
xdotool mousemove $(at 80 40) click 1 click 3
xdotool mousemove $(dialog_control_at 2) click 1
dialog_done
! grep -qE '^(window: pick|contract: )' "$journal" || fail "a click on the host's window reached the plug-in while the dialog was open"

# 4. OK with a layer typed: saved, and the next opening shows it.
open_dialog
xdotool mousemove $(dialog_control_at 12014) click 1
xdotool mousemove $(dialog_control_at 12015) click 1
dialog_keys End BackSpace
dialog_type 31
xdotool mousemove $(dialog_control_at 1) click 1
dialog_done

window_close

# Each dialog's actions, in order, then the confirm that opened it.
actions() { grep -E '^(dialog |confirm$)' "$record" | paste -sd'|'; }
expected='dialog key tab|dialog click 12014|dialog key tab|dialog type 12015 "5"|dialog key enter|dialog key escape|dialog key alt+f4|confirm'
expected+='|dialog close|confirm'
expected+='|dialog click 12014|dialog type 12015 "9"|dialog click 2|confirm'
expected+='|dialog click 12014|dialog type 12015 "31"|dialog click 1|confirm'
[[ $(actions) == "$expected" ]] || fail "the dialog's actions are recorded as
  $(actions)
not as
  $expected"
grep -qx 'registry: mLayer = REG_SZ "31"' "$journal" || fail "OK did not save the layer 31"
grep -qx 'registry: mIsCurLayer = REG_SZ "0"' "$journal" || fail "OK did not save the check box"

window_replay_matches "$program" "$record" "$journal" "$work"
clear_plugin_key "$program" "$work"
rm -rf "$work"
echo "the dialog's keys, close box, Cancel and OK, recorded and replayed alike"
