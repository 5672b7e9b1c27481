#!/bin/bash
# Every test of the wasm build under Node.js: the GoogleTest suites, the fuzz replays, the
# settings dialog's wait on a page (tests/wasm), the sessions and their comparison with the
# native build, and the page in headless Chromium. scripts/test-all.sh runs only the
# sessions, the comparison and the browser tests of this build (workflow wasm-sessions),
# to keep within its time; this script runs the rest too.
#   scripts/test-wasm.sh [--fresh]
# Installs what is missing first when run as root on Debian, as scripts/test-all.sh does.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/requirements.sh

fresh=()
for arg in "$@"; do
    case $arg in
    --fresh) fresh=(--fresh) ;;
    *)
        echo "usage: scripts/test-wasm.sh [--fresh]" >&2
        exit 2
        ;;
    esac
done

om_need_native_build
om_need googletest om_have_file /usr/src/googletest/CMakeLists.txt
node_missing=0
om_need_wasm_build || node_missing=1
om_install_missing || exit 1
((node_missing)) && exit 1

# The native ryn-host is the other side of the comparison.
cmake --preset native "${fresh[@]}" >/dev/null && cmake --build --preset native --target ryn-host || exit 1
cmake --workflow --preset wasm "${fresh[@]}"
