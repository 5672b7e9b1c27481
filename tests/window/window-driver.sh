# Functions for driving ryn-host.exe --window with real X input (xdotool), sourced by the
# window tests and by scripts/screenshot-window.sh. They run in a Wine slot's environment
# (cmake/wine-run.sh gui-shell: DISPLAY and WINEPREFIX set, $OM_WINE runs a Windows
# program). The window writes where it is to $WINDOW_INFO (OM_WINDOW_INFO, docs/window.md).
# Every wait is on a condition, with a time limit.

WINDOW_WAIT_SECONDS=${WINDOW_WAIT_SECONDS:-60}

# window_test_begin <ryn-host.exe> <session> <work-dir>: the arguments every window test
# takes, in $program, $session and $work; the work folder made afresh, and in it the
# record and the journal of the window run ($record, $journal).
window_test_begin() {
    program=$1
    session=$2
    work=$3
    rm -rf "$work"
    mkdir -p "$work"
    record=$work/recorded.session
    journal=$work/window.journal
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# wait_for <what> <command...>: runs the command until it succeeds, or fails the script.
wait_for() {
    local what=$1
    shift
    local deadline=$((SECONDS + WINDOW_WAIT_SECONDS))
    until "$@"; do
        if ((SECONDS >= deadline)); then
            echo "waited ${WINDOW_WAIT_SECONDS} s for $what" >&2
            [[ -n ${WINDOW_PID:-} ]] && ! kill -0 "$WINDOW_PID" 2>/dev/null && echo "ryn-host.exe has exited" >&2
            [[ -n ${WINDOW_OUT:-} && -s $WINDOW_OUT ]] && sed 's/^/ryn-host.exe: /' "$WINDOW_OUT" >&2
            fail "$what"
        fi
        sleep 0.05
    done
}

# window_start <ryn-host.exe> <work-dir> <ryn-host arguments...>: starts the window,
# waits until it is on the screen with the session played, and reads where it is.
window_start() {
    local program=$1 work=$2
    shift 2
    WINDOW_INFO=$work/window.info
    WINDOW_OUT=$work/window.out
    rm -f "$WINDOW_INFO"
    OM_WINDOW_INFO=$WINDOW_INFO $OM_WINE "$program" --window "$@" </dev/null >"$WINDOW_OUT" 2>&1 &
    WINDOW_PID=$!
    wait_for "the window to be shown" window_has_info
    window_read_info
    wait_for "the window to be mapped" window_mapped
}

window_has_info() { [[ -s $WINDOW_INFO ]] && grep -q '^inputs ' "$WINDOW_INFO"; }
window_mapped() { [[ -n $(window_xid) ]]; }

# The X windows of the host's window and of the settings dialog (by their captions).
window_xid() { xdotool search --onlyvisible --name '^ryn-host: ' 2>/dev/null | head -n 1; }
dialog_xid() { xdotool search --onlyvisible --name '^OrdinateMarker$' 2>/dev/null | head -n 1; }
# has_focus <window_xid|dialog_xid>: X gives that window the keys.
has_focus() {
    local id
    id=$("$1")
    [[ -n $id && $(xdotool getwindowfocus 2>/dev/null) == "$id" ]]
}
# Keys and typing, once the window that should get them has the keyboard. Under load X
# has been seen not to follow Wine's activation of a new window: after two seconds a
# click gives it the keyboard, as a person would click, where the click is no action (the
# status bar, a margin of the dialog).
give_keyboard() {
    local owner=$1 where=$2 deadline=$((SECONDS + 2))
    until has_focus "$owner"; do
        if ((SECONDS >= deadline)); then
            xdotool mousemove $("$where") click 1
            wait_for "the keyboard for $owner" has_focus "$owner"
            return
        fi
        sleep 0.05
    done
}
status_bar_at() { echo "$((CLIENT_L + CLIENT_W / 2)) $((CLIENT_T + CLIENT_H + 30))"; }
dialog_margin_at() {
    awk '$1 == "dialog" { l = $2; t = $3; h = $5 } $1 == "control" && (!m || $3 < m) { m = $3 }
         END { printf "%d %d\n", (l + m) / 2, t + h / 2 }' "$WINDOW_INFO"
}
window_keys() {
    give_keyboard window_xid status_bar_at
    xdotool key "$@"
}
dialog_keys() {
    give_keyboard dialog_xid dialog_margin_at
    xdotool key "$@"
}
dialog_type() {
    give_keyboard dialog_xid dialog_margin_at
    xdotool type "$@"
}

# FRAME_* and CLIENT_* (L T W H), VIEW_OX VIEW_OY VIEW_SCALE.
window_read_info() {
    local line
    read -r _ FRAME_L FRAME_T FRAME_W FRAME_H < <(grep '^frame ' "$WINDOW_INFO")
    read -r _ CLIENT_L CLIENT_T CLIENT_W CLIENT_H < <(grep '^client ' "$WINDOW_INFO")
    read -r _ VIEW_OX VIEW_OY VIEW_SCALE < <(grep '^view ' "$WINDOW_INFO")
    line=$(grep '^inputs ' "$WINDOW_INFO")
    WINDOW_INPUTS=${line#inputs }
}

# at <x> <y> [<dx> <dy>]: the screen pixel of drawing point (x, y), moved by (dx, dy) pixels.
at() {
    awk -v l="$CLIENT_L" -v t="$CLIENT_T" -v ox="$VIEW_OX" -v oy="$VIEW_OY" -v s="$VIEW_SCALE" \
        -v x="$1" -v y="$2" -v dx="${3:-0}" -v dy="${4:-0}" \
        'BEGIN { px = l + ox + x * s; py = t + oy - y * s; printf "%d %d\n", int(px + 0.5) + dx, int(py + 0.5) + dy }'
}

# The screen centre of the person's dialog's control <id>, once the dialog is shown.
dialog_control_at() {
    awk -v id="$1" '$1 == "control" && $2 == id { printf "%d %d\n", $3 + $5 / 2, $4 + $6 / 2; found = 1 }
                    END { exit !found }' "$WINDOW_INFO"
}
dialog_shown() { grep -q '^dialog ' "$WINDOW_INFO" && [[ -n $(dialog_xid) ]]; }
dialog_gone() { ! grep -q '^dialog ' "$WINDOW_INFO"; }

# count <file> <extended regex>: how many lines match.
count() { grep -c -E "$2" "$1" 2>/dev/null || true; }
# at_least <n> <file> <regex>
at_least() { (($(count "$2" "$3") >= $1)); }

# pick <x> <y> [<dx> <dy>]: a click at drawing point (x, y), moved by (dx, dy) pixels,
# waited for until the record has one pick more than before (counted in $picks, which
# starts at 0 with the first pick).
picks=0
pick() {
    # shellcheck disable=SC2046 # at gives two words
    xdotool mousemove $(at "$@") click 1
    picks=$((picks + 1))
    wait_for "pick $picks" at_least "$picks" "$record" '^pick '
}

window_exited() { ! kill -0 "$WINDOW_PID" 2>/dev/null; }

# Waits for the window's process to end and sets WINDOW_EXIT.
window_wait_exit() {
    wait_for "ryn-host.exe to end" window_exited
    wait "$WINDOW_PID"
    WINDOW_EXIT=$?
}

# Closes the window as a person does (Alt+F4) and fails unless ryn-host.exe then exits 0.
window_close() {
    window_keys alt+F4
    window_wait_exit
    ((WINDOW_EXIT == 0)) || { cat "$WINDOW_OUT" >&2; fail "ryn-host.exe --window exited with $WINDOW_EXIT"; }
}

# The journal without the lines that name the session, echo its script lines or tell
# what the window and the dialog did: what is left is the host calls and the host's
# own lines around them, which a replay must give the same.
host_calls() { sed -E '/^(session|note|window|dialog): /d; /^script [0-9]+: /d' "$1"; }

# window_replay_matches <ryn-host.exe> <record> <window journal> <work-dir>: the record
# played by the scripted runner gives the same host calls as the window run did, and the
# same picture and DXF file where the window run wrote them (window.svg, window.dxf).
window_replay_matches() {
    local program=$1 record=$2 journal=$3 work=$4 kind
    $OM_WINE "$program" "$record" --journal "$work/replay.journal" --svg "$work/replay.svg" --dxf "$work/replay.dxf" \
        </dev/null >"$work/replay.out" 2>&1 ||
        { cat "$work/replay.out" >&2; fail "the record did not play to the end in the scripted runner"; }
    if ! diff -u --label window --label replay <(host_calls "$journal") <(host_calls "$work/replay.journal") >&2; then
        fail "the record's replay gives other host calls than the window run (--- window, +++ replay)"
    fi
    for kind in svg dxf; do
        [[ -e $work/window.$kind ]] || continue
        cmp -s "$work/window.$kind" "$work/replay.$kind" || fail "the window run and the replay draw other ${kind^^} files"
    done
    echo "the replay of the record gives the same $(host_calls "$journal" | grep -c '^  Ryn') host calls"
}

# Leaves the plug-in's key empty in this slot's prefix, as the other window tests expect it.
clear_plugin_key() {
    local program=$1 work=$2
    printf 'registry clear\n' >"$work/clear.session"
    $OM_WINE "$program" "$work/clear.session" --journal "$work/clear.journal" </dev/null >/dev/null 2>&1 ||
        fail "could not clear the plug-in's key"
}
