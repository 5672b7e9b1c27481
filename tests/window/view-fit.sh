#!/bin/bash
# view-fit.sh <ryn-host.exe> <session> <work-dir>
# The view of ryn-host.exe --window keeps what is drawn visible, by real X input under
# Xvfb. The session places an X row far below the part: the view the window opens with,
# and Home after a zoom in, show all of it, value texts whole, above the status bar. Then
# a second use by the person: a motion well inside leaves the view as it is; the X row's
# preview on the drawing area's bottom edge and the Y row's on its left edge grow the view
# until the preview and then the row placed there are inside. The record, played by the
# scripted runner, gives the same host calls.
# Runs in a Wine slot (cmake/wine-run.sh gui-shell): $OM_WINE runs a Windows program.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/window-driver.sh"

window_test_begin "$@"
part=$session
session=$work/far-row.session
{
    cat "$part"
    echo "pick 99.875 0  # the origin, off the corner: values of seven characters"
    echo "pick 20 20     # -79.875"
    echo "pick 60 20     # -39.875"
    echo "confirm"
    echo "pick 50 -150   # the X row, far below the part"
    echo "pick -10 30    # the Y row; the use ends"
} >"$session"

# CONTENT_* (L T W H): where everything drawn lies, texts whole (the info file's content line).
read_content() {
    window_read_info
    read -r _ CONTENT_L CONTENT_T CONTENT_W CONTENT_H < <(grep '^content ' "$WINDOW_INFO") ||
        fail "the info file has no content line"
}
# Everything drawn lies in the drawing area: the client area above the status bar (a
# pixel more for the box's rounding outwards).
content_inside() {
    ((CONTENT_L >= CLIENT_L - 1 && CONTENT_T >= CLIENT_T - 1 &&
        CONTENT_L + CONTENT_W <= CLIENT_L + CLIENT_W + 1 && CONTENT_T + CONTENT_H <= CLIENT_T + CLIENT_H + 1))
}
expect_inside() {
    read_content
    content_inside || fail "$1: what is drawn ($CONTENT_L $CONTENT_T $CONTENT_W $CONTENT_H) is not within the drawing area ($CLIENT_L $CLIENT_T $CLIENT_W $CLIENT_H)"
}
# An X row at drawing y, below the holes, leaves room above the status bar for its value
# texts, which run down from 6 pixels below it: seven characters (-79.875) of at least
# half the font's 12 pixels each.
expect_row_above_status_bar() {
    local y
    read -r _ y < <(at 0 "$1")
    ((y >= CLIENT_T && y + 6 + 7 * 6 <= CLIENT_T + CLIENT_H)) ||
        fail "$2: the X row at y $1 is at screen row $y, the drawing area ends at $((CLIENT_T + CLIENT_H))"
}
view_line() { grep '^view ' "$WINDOW_INFO"; }
view_changed_from() { [[ $(view_line) != "$1" ]]; }
inputs_at_least() { window_has_info && (($(grep '^inputs ' "$WINDOW_INFO" | cut -d' ' -f2) >= $1)); }
events=0
# event <what> <xdotool arguments...>: one event for the host, painted.
event() {
    local what=$1
    shift
    events=$((events + 1))
    xdotool "$@"
    wait_for "$what" inputs_at_least "$events"
}

window_start "$program" "$work" "$session" --record "$record" --journal "$journal"
grep -qx 'end: the command is done' "$journal" || fail "the session's use did not end"

# 1. The view the window opens with fits all of it, and fills the area one way.
expect_inside "the view after the session"
expect_row_above_status_bar -150 "the view after the session"
((CONTENT_W * 10 >= CLIENT_W * 9 || CONTENT_H * 10 >= CLIENT_H * 9)) ||
    fail "the view after the session is not fitted: $CONTENT_W x $CONTENT_H in $CLIENT_W x $CLIENT_H"
fitted=$(view_line)

# 2. Zoomed in, the row is out of view; Home brings back the same view.
xdotool mousemove $(at 50 35) click 4 click 4 click 4
wait_for "the zoom" view_changed_from "$fitted"
read_content
content_inside && fail "three notches in still show everything: the test shows nothing"
window_keys Home
wait_for "Home" eval '[[ $(view_line) == "$fitted" ]]'
expect_inside "the view after Home"

# 3. A second use by the person. A motion starts it at its origin prompt.
window_read_info
event "the motion that starts the use" mousemove $(at 50 35 3 3)
event "the origin's pick" mousemove $(at 0 0) click 1
event "a hole's pick" mousemove $(at 20 20) click 1
event "a hole's pick" mousemove $(at 80 40) click 1
wait_for "the point prompt's three picks" at_least 3 "$record" '^pick '
give_keyboard window_xid status_bar_at
event "the end of point indication" key Return

# The X row's preview well inside: the view stays as it is.
before=$(view_line)
event "a motion in the X row step" mousemove $(at 50 -60)
grep -qE '^  RynSgmCreateSegment\(1, 2\) = ' "$journal" || fail "the motion made no preview"
[[ $(view_line) == "$before" ]] || fail "a preview well inside moved the view: $before, then $(view_line)"

# The preview on the drawing area's bottom edge: its texts would be under the status bar.
scale=$VIEW_SCALE
bottom_x=$((CLIENT_L + CLIENT_W / 2))
bottom_y=$((CLIENT_T + CLIENT_H - 2))
event "a motion on the bottom edge" mousemove "$bottom_x" "$bottom_y"
wait_for "the view to grow for the preview" view_changed_from "$before"
expect_inside "the preview on the bottom edge"
awk -v a="$VIEW_SCALE" -v b="$scale" 'BEGIN { exit !(a < b) }' || fail "the view grew by zooming in: $scale, then $VIEW_SCALE"

# Picked there (where the grown view now has a point further down): the row is in view.
event "the X row's pick" click 1
read -r _ _ row_y < <(grep '^pick ' "$record" | tail -n 1)
expect_inside "the X row picked on the bottom edge"
expect_row_above_status_bar "$row_y" "the X row picked on the bottom edge"

# The Y row's preview on the left edge: its texts run left, out of the area.
before=$(view_line)
event "a motion on the left edge" mousemove $((CLIENT_L + 2)) $((CLIENT_T + CLIENT_H / 3))
wait_for "the view to grow for the Y row's preview" view_changed_from "$before"
expect_inside "the Y row's preview on the left edge"
event "the Y row's pick" click 1
wait_for "the end of the second use" eval '(($(count "$journal" "^end: the command is done$") == 2))'
expect_inside "the Y row picked on the left edge"

window_close

window_replay_matches "$program" "$record" "$journal" "$work"
clear_plugin_key "$program" "$work"
rm -rf "$work"
echo "the window's view keeps every row, preview and value text in the drawing area"
