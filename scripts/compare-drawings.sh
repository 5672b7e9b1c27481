#!/bin/bash
# Compares our DXF reader with ezdxf on every one of Debian's librecad-data drawings (the
# test command takes a fixed quarter of them) and on the drawings of our own that
# tests/dxfreader/make_drawings.py makes. Builds the native preset's dxf-dump first.
#   scripts/compare-drawings.sh
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/requirements.sh
om_need_native_build
om_need_drawing_checks
om_install_missing || exit 1
cmake --preset native >/dev/null && cmake --build --preset native --target dxf-dump >/dev/null || exit 1
own=build/native/tests/dxfreader/own
/usr/bin/python3 tests/dxfreader/make_drawings.py "$own" || exit 1
exec bash tests/dxfreader/compare-corpus.sh /usr/bin/python3 build/native/bin/dxf-dump /usr/share/librecad "$own"
