#!/bin/bash
# Compares our DXF reader with ezdxf on every DXF file below the folders, side by side
# (compare_ezdxf.py on batches of files, one process per processor).
#   compare-corpus.sh [--every N] PYTHON DXF-DUMP FOLDER...
# --every N takes every Nth file of the sorted list (the first, the N+1st, ...): a fixed
# sample of the same files on every run.
set -euo pipefail
every=1
if [[ ${1:-} == --every ]]; then
    every=$2
    shift 2
fi
python=$1
dump=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
for folder in "$@"; do
    if [[ ! -d $folder ]]; then
        echo "no folder $folder (Debian's librecad-data: scripts/test-all.sh installs it)" >&2
        exit 1
    fi
done
results=$(mktemp)
trap 'rm -f "$results"' EXIT
status=0
# Batches of at most 40 files, but as many batches as processors where there are fewer:
# ezdxf's start costs a second, and a few slow files alone in one batch would be the run.
files=$(($(find "$@" -type f -iname '*.dxf' | wc -l) / every + 1))
batch=$(((files + $(nproc) - 1) / $(nproc)))
((batch >= 1 && batch <= 40)) || batch=$((batch < 1 ? 1 : 40))
find "$@" -type f -iname '*.dxf' -print0 | sort -z | awk -v RS='\0' -v ORS='\0' -v every="$every" '(NR - 1) % every == 0' |
    xargs -0 -n "$batch" -P "$(nproc)" "$python" "$here/compare_ezdxf.py" "$dump" >"$results" || status=$?
grep -v ' passed, [0-9]* failed$' "$results" || true
awk '/^[0-9]+ passed, [0-9]+ failed$/ { p += $1; f += $3 } END { printf "%d passed, %d failed\n", p, f; exit f > 0 }' "$results" ||
    status=1
if ((status == 0)) && ! grep -q ' passed, ' "$results"; then
    echo "no DXF file found in $*" >&2
    status=1
fi
exit "$status"
