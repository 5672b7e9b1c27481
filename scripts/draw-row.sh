#!/bin/bash
# Draws the fifty-point row (tests/pictures/fifty-point-row.session) as the pictures drew
# it before its labels moved apart and as they draw it now: SVG files, and PNGs made from
# them by rsvg-convert. They go into build/pictures/, as every picture script's do (scripts/picture-output.sh); with --docs they also
# refresh docs/images/fifty-point-row-before.svg and -after.svg, which docs/host.md shows.
#
#   scripts/draw-row.sh [--docs]
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/requirements.sh

docs=0
case ${1:-} in
"") ;;
--docs) docs=1 ;;
*)
    echo "usage: scripts/draw-row.sh [--docs]" >&2
    exit 2
    ;;
esac

om_need_native_build
om_need_picture_checks
om_install_missing || exit 1

cmake --preset native >/dev/null || exit 1
cmake --build --preset native --target row-picture || exit 1

work=build/pictures
mkdir -p "$work"
build/native/bin/row-picture tests/pictures/fifty-point-row.session \
    "$work/fifty-point-row-before.svg" "$work/fifty-point-row-after.svg" || exit 1
for picture in before after; do
    rsvg-convert --format=png --output="$work/fifty-point-row-$picture.png" "$work/fifty-point-row-$picture.svg" ||
        exit 1
done
echo "the fifty-point row, before and after: $work/fifty-point-row-{before,after}.{svg,png}"
if ((docs)); then
    cp "$work/fifty-point-row-before.svg" "$work/fifty-point-row-after.svg" docs/images/ || exit 1
    echo "docs/images/fifty-point-row-before.svg and -after.svg refreshed"
fi
