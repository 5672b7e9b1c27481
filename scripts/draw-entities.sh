#!/bin/bash
# draw-entities.sh [--docs]
# A part drawing with every 2D entity kind the reader draws (scripts/make-entities-drawing.py),
# dimensioned by pick-centres, as ryn-host draws it:
#   entities.svg       the SVG picture (--svg)
#   entities-page.png  the page with the drawing opened (Open), All holes, the rows placed by
#                      the mouse, in headless Chromium (as scripts/screenshot-web.sh shoots it)
# into build/pictures/, or with --docs into docs/images/ (scripts/picture-output.sh).
set -uo pipefail
usage="scripts/draw-entities.sh [--docs]"
source "$(dirname "${BASH_SOURCE[0]}")/picture-output.sh"
om_picture_output entities.svg "$usage" "$@"
((${#om_picture_args[@]} == 0)) && [[ $om_picture == */entities.svg ]] || { echo "usage: $usage" >&2; exit 2; }
pictures=$(dirname "$om_picture")
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/requirements.sh
om_need_native_build
om_need python3-ezdxf om_python_module ezdxf
om_install_missing || exit 1

# The build trees: build/native and build/wasm unless OM_NATIVE_BUILD and OM_WASM_BUILD say.
native=$PWD/${OM_NATIVE_BUILD:-build/native}
wasm=$PWD/${OM_WASM_BUILD:-build/wasm}
cmake --preset native -B "$native" >/dev/null || exit 1
cmake --build "$native" --target ryn-host || exit 1
work=$native/docs
mkdir -p "$work"
/usr/bin/python3 scripts/make-entities-drawing.py "$work/entities.dxf" || exit 1
printf 'registry clear\nlayer 3\npick 0 0\npick-centres\nconfirm\npick 0 80\npick -20 0\n' >"$work/entities.session"
"$native/bin/ryn-host" "$work/entities.session" --drawing "$work/entities.dxf" --journal "$work/entities.journal" \
    --svg "$pictures/entities.svg" || exit 1

[[ -f $wasm/CMakeCache.txt ]] || cmake --preset wasm -B "$wasm" >/dev/null || exit 1
cmake --build "$wasm" --target om_web_page >/dev/null || exit 1
cmake -DSOURCE="$PWD/tests/browser" -DTARGET="$wasm/browser" -P tests/browser/prepare.cmake || exit 1
cp scripts/screenshot-drawing.mjs "$wasm/browser/" || exit 1
(cd "$wasm/browser" && node screenshot-drawing.mjs "$wasm/web/index.html" "$work/entities.dxf" \
    "$pictures/entities-page.png" 50 -12 -15 30) || exit 1
echo "every entity kind drawn: $pictures/entities.svg, $pictures/entities-page.png"
