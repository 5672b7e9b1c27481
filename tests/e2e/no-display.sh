#!/bin/bash
# no-display.sh <work-dir> <windows ryn-host command...>
# The Windows build under Wine without a display (the cli emulator unsets DISPLAY): a
# session whose dialog actions find no dialog, and --window, each exit 1 and say that
# there is no display; a session that needs no window still runs as ever.
set -uo pipefail

if (($# < 2)); then
    echo "usage: no-display.sh <work-dir> <windows ryn-host command...>" >&2
    exit 2
fi
work=$1
shift
rm -rf "$work"
mkdir -p "$work"
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# run <name> <ryn-host arguments...>: its exit code in rc, standard error in $work/<name>.err.
run() {
    local name=$1
    shift
    "$@" --journal "$work/$name.journal" --registry "$work/$name.registry" </dev/null >"$work/$name.out" \
        2>"$work/$name.err"
    rc=$?
}
expect_line() {
    grep -qxF "$2" "$work/$1.err" || fail "$1: no line \"$2\" on standard error:$(sed 's/^/\n  /' "$work/$1.err")"
}
no_display="DISPLAY is not set or the X server cannot be reached"

# The settings dialog asked for at the origin prompt, with an action for it.
printf 'dialog click 1\nconfirm\n' >"$work/dialog.session"
run dialog "$@" "$work/dialog.session"
((rc == 1)) || fail "dialog: exit $rc, not 1"
expect_line dialog "$work/dialog.session:1: warning: dialog click 1 was not used: no settings dialog opened after it"
expect_line dialog "ryn-host: no display: the settings dialog cannot open ($no_display), so the session's dialog actions were not used"
grep -qx 'session: done' "$work/dialog.journal" || fail "dialog: the journal does not reach the session's end"

run window "$@" --window
((rc == 1)) || fail "window: exit $rc, not 1"
expect_line window "ryn-host: no display: the window cannot open ($no_display)"

# No dialog action, no window: nothing to say.
printf 'pick 0 0\npick 10 20\nconfirm\npick 10 30\npick -10 20\n' >"$work/rows.session"
run rows "$@" "$work/rows.session"
((rc == 0)) || fail "rows: exit $rc, not 0"
[[ ! -s $work/rows.err ]] || fail "rows: standard error is not empty:$(sed 's/^/\n  /' "$work/rows.err")"
grep -q 'no display' "$work/rows.journal" && fail "rows: the journal speaks of a display"

((failed == 0)) || exit 1
rm -rf "$work"
echo "without a display the dialog's session and --window say so and exit 1; a session without them runs"
