#!/bin/bash
# Draws the example plate's DXF with ezdxf's drawing add-on into docs/images/plate-dxf.png
# (shown in docs/dxf.md beside the SVG): builds the native ryn-host, plays
# examples/plate.session with --dxf, and draws the file with scripts/draw-dxf.py under
# Debian's own python3. matplotlib's cache stays in the build tree.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/requirements.sh

om_need_native_build
om_need python3-ezdxf om_python_module ezdxf
om_need python3-matplotlib om_python_module matplotlib
om_install_missing || exit 1

cmake --preset native >/dev/null || exit 1
cmake --build --preset native --target ryn-host || exit 1

work=build/native/docs
mkdir -p "$work"
build/native/bin/ryn-host examples/plate.session --journal "$work/plate.journal" --dxf "$work/plate.dxf" || exit 1
HOME="$PWD/$work/home" MPLCONFIGDIR="$PWD/$work/matplotlib" PYTHONPYCACHEPREFIX="$PWD/$work/pycache" \
    /usr/bin/python3 scripts/draw-dxf.py "$work/plate.dxf" docs/images/plate-dxf.png
