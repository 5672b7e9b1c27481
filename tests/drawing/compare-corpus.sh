#!/bin/bash
# Compares our DXF reader with ezdxf on every DXF file below the folders, side by side
# (compare_ezdxf.py on batches of files, one process per processor).
#   compare-corpus.sh PYTHON DXF-DUMP FOLDER...
set -euo pipefail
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
find "$@" -type f -iname '*.dxf' -print0 | sort -z |
    xargs -0 -n 40 -P "$(nproc)" "$python" "$here/compare_ezdxf.py" "$dump" >"$results" || status=$?
grep -v ' passed, [0-9]* failed$' "$results" || true
awk '/^[0-9]+ passed, [0-9]+ failed$/ { p += $1; f += $3 } END { printf "%d passed, %d failed\n", p, f; exit f > 0 }' "$results" ||
    status=1
if ((status == 0)) && ! grep -q ' passed, ' "$results"; then
    echo "no DXF file found in $*" >&2
    status=1
fi
exit "$status"
