#!/bin/bash
# person-window.sh <repository> <windows-build-dir> <prefix> <session> <work-dir>
# scripts/window.sh as a person starts it, with a window manager (openbox) on the Wine
# slot's Xvfb: the window appears in the window manager's frame and has the keys without
# a click; Enter opens the settings dialog, framed too; the window manager's Alt+F4 closes
# the dialog, then the window, and the session ends as any session does.
# Runs in a Wine slot (cmake/wine-run.sh gui-shell) for its Xvfb; the window itself runs
# in <prefix>, which scripts/window.sh makes managed (the slot's prefixes are not).
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/window-driver.sh"

repo=$1
build=$2
prefix=$3
session=$4
work=$5
rm -rf "$work"
mkdir -p "$work"
journal=$work/window.journal
WINDOW_INFO=$work/window.info
WINDOW_OUT=$work/window.out

wm_pid=
end_session() {
    WINEPREFIX=$prefix TMPDIR=$build/wine/tmp /usr/lib/wine/wineserver -k >/dev/null 2>&1
    WINEPREFIX=$prefix TMPDIR=$build/wine/tmp /usr/lib/wine/wineserver -w >/dev/null 2>&1
    [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
}
trap end_session EXIT

# The window manager, its files in the work folder. On a busy machine openbox now and
# then fails to open the display it is given and exits at once ("Failed to open the
# display"); it is started again until it manages the screen or the wait runs out.
start_wm() {
    XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache HOME=$work openbox </dev/null >>"$work/openbox.log" 2>&1 &
    wm_pid=$!
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wm_managing() {
    wm_running && return 0
    if ! kill -0 "$wm_pid" 2>/dev/null; then
        wait "$wm_pid" 2>/dev/null
        start_wm
    fi
    return 1
}
start_wm
wait_for "openbox to manage the screen" wm_managing

# framed <xid>: the window manager has put the window into a frame of its own.
framed() {
    local parent root
    parent=$(xwininfo -id "$1" -tree | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    root=$(xwininfo -id "$1" -tree | sed -n 's/^ *Root window id: \(0x[0-9a-f]*\).*/\1/p')
    [[ -n $parent && $parent != "$root" ]]
}

OM_WINDOW_BUILD=$build OM_WINDOW_PREFIX=$prefix OM_WINDOW_INFO=$WINDOW_INFO \
    "$repo/scripts/window.sh" "$session" --journal "$journal" </dev/null >"$WINDOW_OUT" 2>&1 &
WINDOW_PID=$!
wait_for "the window to be shown" window_has_info
window_read_info
wait_for "the window to be mapped" window_mapped
framed "$(window_xid)" || fail "the window has no window manager's frame"
# The keyboard, before any click: a person types at once.
wait_for "the keyboard for the new window" has_focus window_xid

xdotool mousemove $(at 50 35)
wait_for "the origin prompt" grep -qF 'RynMsgPutMessage("치수원점지시(확정-설정창)")' "$journal"
xdotool key Return
wait_for "Enter to reach the window" grep -qx 'window: confirm' "$journal"
wait_for "the settings dialog" dialog_shown
framed "$(dialog_xid)" || fail "the settings dialog has no window manager's frame"
wait_for "the keyboard for the dialog" has_focus dialog_xid
xdotool key alt+F4
wait_for "the dialog closed" dialog_gone
grep -qx 'window: dialog close' "$journal" || fail "the window manager's Alt+F4 did not close the dialog: $(grep '^window: dialog' "$journal")"

wait_for "the keyboard back at the window" has_focus window_xid
xdotool key alt+F4
window_wait_exit
((WINDOW_EXIT == 0)) || { cat "$WINDOW_OUT" >&2; fail "scripts/window.sh exited with $WINDOW_EXIT"; }
[[ $(tail -n 1 "$journal") == 'session: done' ]] || fail "the session did not end as a session ends: $(tail -n 1 "$journal")"
echo "the window and its dialog were framed by openbox, took the keys without a click and closed"
rm -rf "$work"
