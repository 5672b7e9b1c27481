#!/bin/bash
# Builds the native stand-in host with the plug-in and plays the example session:
# the call journal on the terminal, the finished drawing in out/plate.svg and out/plate.dxf.
#   scripts/play-example.sh [session-file]      (default: examples/plate.session)
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/requirements.sh

session=${1:-examples/plate.session}
svg="out/$(basename "${session%.*}").svg"

om_need_native_build
om_install_missing || exit 1

cmake --preset native >/dev/null || exit 1
cmake --build --preset native --target ryn-host || exit 1

mkdir -p out
echo "=== build/native/bin/ryn-host $session --journal - --svg $svg --dxf ${svg%.svg}.dxf"
build/native/bin/ryn-host "$session" --journal - --svg "$svg" --dxf "${svg%.svg}.dxf" || exit 1
echo "=== drawing written to $svg and ${svg%.svg}.dxf"
