#!/bin/bash
# Merges tests/dxf/merge/pick-centres.session into every one of Debian's librecad-data
# drawings (the test command takes every tenth) and into the drawings of our own that
# tests/dxf/merge/make_merge_drawings.py makes, and judges each output with
# tests/dxf/merge/check_merge.py (ezdxf, the bytes, our reader), one job per processor.
# Prints every failure with its criteria, then a summary by criterion.
#   scripts/check-merge-corpus.sh [BUILD-DIR]    (default build/native, configured and
#                                                 built as far as ryn-host and dxf-dump need)
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/requirements.sh
om_need_native_build
om_need_drawing_checks
om_install_missing || exit 1
build=${1:-build/native}
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake --preset native -B "$build" >/dev/null || exit 1
fi
cmake --build "$build" --target ryn-host dxf-dump >/dev/null || exit 1
work=$build/tests/dxf/merge/corpus
rm -rf "$work"
/usr/bin/python3 tests/dxf/merge/make_merge_drawings.py "$work/drawings" || exit 1
exec /usr/bin/python3 tests/dxf/merge/merge_drawings.py --host "$build/bin/ryn-host" --dump "$build/bin/dxf-dump" \
    --session tests/dxf/merge/pick-centres.session --work "$work/runs" --jobs "$(nproc)" --quiet \
    "$work/drawings" /usr/share/librecad
