#!/bin/bash
# draw-part.sh [--docs]
# The example part dimensioned by one pick-centres session, three ways (docs/drawing.md
# shows them side by side): builds the native ryn-host, plays
# examples/dimension-holes.session with --svg and --dxf, and writes
#   part-dimensioned.svg            the SVG picture, as ryn-host draws it
#   part-dimensioned-ezdxf.png      its DXF as ezdxf's drawing add-on draws it (scripts/draw-dxf.py)
#   part-dimensioned-libreoffice.png  its DXF as LibreOffice Draw prints it (PDF, pdftoppm, pnmcrop)
# into build/pictures/, or with --docs into docs/images/ (scripts/picture-output.sh).
# Every program's cache and profile stay in the build tree.
set -uo pipefail
usage="scripts/draw-part.sh [--docs]"
source "$(dirname "${BASH_SOURCE[0]}")/picture-output.sh"
om_picture_output part-dimensioned.svg "$usage" "$@"
((${#om_picture_args[@]} == 0)) && [[ $om_picture == */part-dimensioned.svg ]] || { echo "usage: $usage" >&2; exit 2; }
pictures=$(dirname "$om_picture")
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/requirements.sh

om_need_native_build
om_need python3-ezdxf om_python_module ezdxf
om_need python3-matplotlib om_python_module matplotlib
om_need libreoffice-draw om_have_cmd soffice
om_need poppler-utils om_have_cmd pdftoppm
om_need netpbm om_have_cmd pnmcrop
om_install_missing || exit 1

cmake --preset native >/dev/null || exit 1
cmake --build --preset native --target ryn-host || exit 1

work=$PWD/build/native/docs
mkdir -p "$work/home"
build/native/bin/ryn-host examples/dimension-holes.session --journal "$work/part.journal" \
    --svg "$pictures/part-dimensioned.svg" --dxf "$work/part-dimensioned.dxf" || exit 1
HOME="$work/home" MPLCONFIGDIR="$work/matplotlib" PYTHONPYCACHEPREFIX="$work/pycache" \
    /usr/bin/python3 scripts/draw-dxf.py "$work/part-dimensioned.dxf" "$pictures/part-dimensioned-ezdxf.png" ||
    exit 1
rm -f "$work/part-dimensioned.pdf"
HOME="$work/home" soffice "-env:UserInstallation=file://$work/libreoffice" --headless --norestore \
    --convert-to pdf --outdir "$work" "$work/part-dimensioned.dxf" >/dev/null || exit 1
# The page is LibreOffice's; the picture is the drawing on it, with a margin.
pdftoppm -r 220 -singlefile "$work/part-dimensioned.pdf" "$work/part-dimensioned-libreoffice" || exit 1
pnmcrop -white -margin=12 "$work/part-dimensioned-libreoffice.ppm" | pnmtopng >"$pictures/part-dimensioned-libreoffice.png" ||
    exit 1
echo "the example part dimensioned: $pictures/part-dimensioned{.svg,-ezdxf.png,-libreoffice.png}"
