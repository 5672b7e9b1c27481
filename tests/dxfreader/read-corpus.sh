#!/bin/bash
# Reads every DXF file below the folders with our reader (dxf-dump), side by side: each
# must be read (exit 0) with nothing on standard error, where a sanitizer reports.
#   read-corpus.sh DXF-DUMP FOLDER...
set -euo pipefail
dump=$1
shift
for folder in "$@"; do
    if [[ ! -d $folder ]]; then
        echo "no folder $folder (Debian's librecad-data: scripts/test-all.sh installs it)" >&2
        exit 1
    fi
done
results=$(mktemp)
trap 'rm -f "$results"' EXIT
# shellcheck disable=SC2016 # expanded by the inner shell
find "$@" -type f -iname '*.dxf' -print0 | sort -z | xargs -0 -n 20 -P "$(nproc)" sh -c '
    for file; do
        if errors=$("$0" "$file" 2>&1 >/dev/null) && [ -z "$errors" ]; then
            echo "read $file"
        else
            printf "FAILED %s\n%s\n" "$file" "$errors"
        fi
    done' "$dump" >"$results"
grep -v '^read ' "$results" || true
read=$(grep -c '^read ' "$results" || true)
failed=$(grep -c '^FAILED ' "$results" || true)
echo "$read passed, $failed failed"
((read > 0 && failed == 0))
