#!/bin/bash
# serve-web.sh [PORT]: the page (build/wasm/web/index.html) served on the loopback
# address by Python's static server, until Ctrl+C; it prints the address. Builds the
# page first when the wasm tree has none (cmake --preset wasm, then the page's target);
# after changing the sources, build it again yourself. The page needs no server: the
# same file opened from the file system works as well.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
port=${1:-8049}
page=$root/build/wasm/web/index.html

if [[ ! -f $page ]]; then
    echo "serve-web: building the page (build/wasm)" >&2
    [[ -f $root/build/wasm/CMakeCache.txt ]] || cmake --preset wasm -S "$root" >/dev/null
    cmake --build "$root/build/wasm" --target om_web_page
fi
echo "serve-web: http://127.0.0.1:$port/ (?session=plate plays the plate example; Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$(dirname "$page")"
