#!/usr/bin/env bash
# ezdxf-judge.sh FIXTURES PYTHON DIR: the merge tests' files and their merges written
# into DIR by FIXTURES (dxf-merge-fixtures), then judged by ezdxf_judge.py.
set -euo pipefail
fixtures=$1 python=$2 dir=$3
rm -rf "$dir"
mkdir -p "$dir"
"$fixtures" "$dir"
exec "$python" "$(dirname "${BASH_SOURCE[0]}")/ezdxf_judge.py" "$dir"
