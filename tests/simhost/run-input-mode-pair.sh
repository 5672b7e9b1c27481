#!/bin/bash
# run-input-mode-pair.sh <examples-dir> <work-dir> <ryn-host command...>
# Plays examples/input-mode-run1.session and input-mode-run2.session as two
# processes and checks that the mode chosen in the first is remembered by the
# second. Natively the stand-in registry goes through a --registry file; on
# Windows the registry keeps it (the test runs alone, so nothing else touches it).
set -uo pipefail
examples=$1
work=$2
shift 2
mkdir -p "$work"
rm -f "$work/mode.reg" "$work/run1.journal" "$work/run2.journal"

"$@" "$examples/input-mode-run1.session" --registry "$work/mode.reg" --journal "$work/run1.journal" ||
    { echo "run 1 failed"; exit 1; }
"$@" "$examples/input-mode-run2.session" --registry "$work/mode.reg" --journal "$work/run2.journal" ||
    { echo "run 2 failed"; exit 1; }

grep -qx 'registry: CursorTypeMsg = REG_SZ "1"' "$work/run1.journal" ||
    { echo "run 1 did not remember shape indication"; exit 1; }
# Only in shape indication does the element pick make figures.
sed -n '/^script 7: pick-element 101/,/^script 8:/p' "$work/run2.journal" | grep -q '^  RynFigCreateFigure(' ||
    { echo "run 2 did not start in shape indication"; cat "$work/run2.journal"; exit 1; }
grep -qx 'registry: CursorTypeMsg = REG_SZ "0"' "$work/run2.journal" ||
    { echo "run 2 did not go back to point indication"; exit 1; }
echo "the input mode outlived the first run"
