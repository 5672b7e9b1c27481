#!/bin/bash
# screenshot-web.sh [--docs] [<output.png>]
# A picture of the page in headless Chromium during the X row's preview: the plate of
# examples/plate.session played (?session=plate), then a new use with the mouse (the
# origin, three holes, the right button), the cursor over the X row's place. Written to
# build/pictures/web-page.png, or with --docs the documentation's docs/images/web-page.png
# (scripts/picture-output.sh). Builds the page and installs playwright-core from the
# lock file into build/wasm/browser when needed. Needs: emscripten, node, npm, chromium.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/picture-output.sh"
om_picture_output web-page.png "scripts/screenshot-web.sh [--docs] [<output.png>]" "$@"
((${#om_picture_args[@]} == 0)) || { echo "usage: scripts/screenshot-web.sh [--docs] [<output.png>]" >&2; exit 2; }

build=$root/build/wasm
[[ -f $build/CMakeCache.txt ]] || cmake --preset wasm -S "$root" >/dev/null
cmake --build "$build" --target om_web_page >/dev/null
cmake -DSOURCE="$root/tests/browser" -DTARGET="$build/browser" -P "$root/tests/browser/prepare.cmake"
node "$build/browser/screenshot-page.mjs" "$build/web/index.html" "$om_picture"
echo "screenshot-web: $om_picture"
