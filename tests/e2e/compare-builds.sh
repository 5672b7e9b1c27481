#!/bin/bash
# compare-builds.sh <native-ryn-host> <cli|gui|headless> <work-dir> <session> [<session2>] -- <ryn-host command...>
# Plays a session with the native build's ryn-host and with this build's ryn-host (a
# windows build's ryn-host.exe under Wine, the wasm build's ryn-host.js under Node), and
# compares the journals byte for byte, the pictures and the DXF files too, and the exit
# codes. Each build's runs have a registry of their own, a --registry file that starts
# empty (on Windows it stands in for the user's HKEY_CURRENT_USER, so runs side by side
# never meet); the registry files are compared too. With two sessions they are one pair
# of runs that share that file. Files that differ are shown as a unified diff.
#   cli|gui:  how the windows command runs; gui (an X server) is needed by every
#             session that opens the settings dialog.
#   headless: the wasm build, whose dialogs are the headless window system's, played
#             from the session's dialog actions as in the native build.
set -uo pipefail

if (($# < 6)); then
    echo "usage: compare-builds.sh <native-ryn-host> <cli|gui|headless> <work-dir> <session> [<session2>] -- <command...>" >&2
    exit 2
fi
native=$1
mode=$2
work=$3
shift 3
sessions=()
while (($#)) && [[ $1 != -- ]]; do
    sessions+=("$1")
    shift
done
shift  # the --
if ((${#sessions[@]} < 1 || ${#sessions[@]} > 2 || $# < 1)); then
    echo "compare-builds.sh: one session or a pair, then -- and the command of this build's ryn-host" >&2
    exit 2
fi
case $mode in
cli | gui) build=windows ;;
headless) build=wasm ;;
*)
    echo "compare-builds.sh: the mode is cli, gui or headless, not $mode" >&2
    exit 2
    ;;
esac

if [[ ! -x $native ]]; then
    echo "The native build's ryn-host is missing: $native"
    echo "Build the native preset first (cmake --workflow --preset native), or point the"
    echo "cache variable OM_NATIVE_RYN_HOST at a native ryn-host."
    exit 1
fi

rm -rf "$work"
mkdir -p "$work/native" "$work/$build"

failed=0
# One output of the session in both builds, byte for byte; a difference is shown as a
# unified diff, its first LIMIT lines if a limit is given (head -n -0: every line).
#   compare_outputs <extension> <what> [LIMIT]
compare_outputs() {
    local native_file="$work/native/$name.$1" build_file="$work/$build/$name.$1"
    cmp -s "$native_file" "$build_file" && return
    echo "$name: $2 differ (--- native, +++ $build):"
    diff -u --label "native/$name.$1" --label "$build/$name.$1" "$native_file" "$build_file" |
        head -n "${3:--0}"
    failed=1
}
for session in "${sessions[@]}"; do
    name=$(basename "$session" .session)
    "$native" "$session" --journal "$work/native/$name.journal" --svg "$work/native/$name.svg" \
        --dxf "$work/native/$name.dxf" --registry "$work/native/registry.txt" >"$work/native/$name.out" 2>&1
    native_rc=$?
    "$@" "$session" --journal "$work/$build/$name.journal" --svg "$work/$build/$name.svg" \
        --dxf "$work/$build/$name.dxf" --registry "$work/$build/registry.txt" >"$work/$build/$name.out" 2>&1
    build_rc=$?
    cp "$work/native/registry.txt" "$work/native/$name.registry" 2>/dev/null
    cp "$work/$build/registry.txt" "$work/$build/$name.registry" 2>/dev/null

    echo "$name: native exit $native_rc, $build exit $build_rc"
    if ((native_rc != 0 || build_rc != 0)); then
        echo "$name: every session must play to the end in both builds (exit code 0)"
        echo "--- native output:"
        cat "$work/native/$name.out"
        if [[ $build == windows ]]; then
            echo "--- windows output (Wine's included):"
        else
            echo "--- $build output:"
        fi
        cat "$work/$build/$name.out"
        failed=1
    fi
    if [[ $mode == cli ]] && grep -q '^dialog: ' "$work/native/$name.journal" 2>/dev/null; then
        echo "$name opens the settings dialog: it must run as a dialog session (under the GUI emulator)"
        failed=1
    fi
    compare_outputs journal "the journals"
    compare_outputs svg "the pictures"
    for file in "$work/native/$name.dxf" "$work/$build/$name.dxf"; do
        [[ -s $file ]] || { echo "$name: no DXF written: $file"; failed=1; }
    done
    compare_outputs dxf "the DXF files" 200
    compare_outputs registry "the registry files"
done

if ((failed)); then
    echo "The builds disagree; the files are in $work."
    exit 1
fi
echo "the native and the $build build agree"
