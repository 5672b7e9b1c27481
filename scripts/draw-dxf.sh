#!/bin/bash
# draw-dxf.sh [--docs] [<output.png>]
# Draws the example plate's DXF with ezdxf's drawing add-on (shown in docs/dxf.md beside
# the SVG): builds the native ryn-host, plays examples/plate.session with --dxf, and draws
# the file with scripts/draw-dxf.py under Debian's own python3, into
# build/pictures/plate-dxf.png, or with --docs the documentation's docs/images/plate-dxf.png
# (scripts/picture-output.sh). matplotlib's cache stays in the build tree.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/picture-output.sh"
om_picture_output plate-dxf.png "scripts/draw-dxf.sh [--docs] [<output.png>]" "$@"
((${#om_picture_args[@]} == 0)) || { echo "usage: scripts/draw-dxf.sh [--docs] [<output.png>]" >&2; exit 2; }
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
    /usr/bin/python3 scripts/draw-dxf.py "$work/plate.dxf" "$om_picture"
