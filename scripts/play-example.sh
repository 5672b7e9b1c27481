#!/bin/bash
# Builds the native stand-in host with the plug-in and plays the example session:
# the call journal on the terminal, the finished drawing in out/plate.svg and out/plate.dxf.
#   scripts/play-example.sh [session-file]      (default: examples/plate.session)
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/requirements.sh

session=${1:-examples/plate.session}
svg="out/$(basename "${session%.*}").svg"

om_need cmake om_cmake_at_least_325
om_need ninja-build om_have_cmd ninja
om_need g++ om_have_cmd g++
om_need libgtest-dev om_have_file /usr/include/gtest/gtest.h
om_need libbenchmark-dev om_have_file /usr/include/benchmark/benchmark.h
# The native build compiles the plug-in's resource script to get the dialog template.
om_need binutils-mingw-w64-x86-64 om_have_cmd x86_64-w64-mingw32-windres
om_install_missing || exit 1

cmake --preset native >/dev/null || exit 1
cmake --build --preset native --target ryn-host || exit 1

mkdir -p out
echo "=== build/native/bin/ryn-host $session --journal - --svg $svg --dxf ${svg%.svg}.dxf"
build/native/bin/ryn-host "$session" --journal - --svg "$svg" --dxf "${svg%.svg}.dxf" || exit 1
echo "=== drawing written to $svg and ${svg%.svg}.dxf"
