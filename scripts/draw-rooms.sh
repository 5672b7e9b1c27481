#!/bin/bash
# Draws the stand-in host's rooms and the links between them, read from their
# CMakeLists.txt (scripts/draw-rooms.py): build/pictures/simhost-rooms.svg, or with --docs
# the picture docs/architecture.md shows.
#   scripts/draw-rooms.sh [--docs | OUT.svg]
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/picture-output.sh
om_picture_output simhost-rooms.svg "scripts/draw-rooms.sh [--docs | OUT.svg]" "$@"
((${#om_picture_args[@]} == 0)) || { echo "usage: scripts/draw-rooms.sh [--docs | OUT.svg]" >&2; exit 2; }
/usr/bin/python3 scripts/draw-rooms.py "$om_picture" && echo "$om_picture"
