#!/bin/bash
# screenshot-window.sh [--docs] [<windows-build-dir>] [<output.png>]
# A picture of ryn-host.exe --window during the X row's preview: the plate of
# examples/plate.session with its holes picked (the session up to the end of point
# indication), zoomed out two notches of the wheel so that the rows have room, the
# cursor over the X row's place (50, 100). The X screen is grabbed (xwd -root | xwdtopnm),
# cut to the window and written as PNG (pnmtopng): build/pictures/host-window.png, or with
# --docs the documentation's docs/images/host-window.png (scripts/picture-output.sh).
# The window runs under Wine in a Wine session, prefix and Xvfb of its own
# (cmake/wine-run.sh gui-shell), driven by xdotool as the window tests drive it.
# Needs: a built windows tree (cmake --workflow --preset windows), Xvfb, xauth, xwd
# (x11-apps), netpbm, xdotool, fonts-nanum.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [[ ${1:-} == --in-slot ]]; then
    # The part that runs in the Wine slot's environment.
    build=$2
    output=$3
    source "$root/tests/window/window-driver.sh"
    mkdir -p "$build/tmp"
    work=$(mktemp -d "$build/tmp/screenshot-window.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    # The caption's buttons are Marlett glyphs; Debian's fonts-wine has the font, but this
    # Wine does not look there, and a stand-in font would draw letters.
    marlett=/usr/share/wine/fonts/marlett.ttf
    [[ -f $marlett && ! -e $WINEPREFIX/drive_c/windows/Fonts/marlett.ttf ]] &&
        cp "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/"
    awk '{ print } /^confirm/ { exit }' "$root/examples/plate.session" >"$work/plate.session"
    journal=$work/window.journal
    window_start "$build/bin/ryn-host.exe" "$work" "$work/plate.session" --journal "$journal"

    for notch in 1 2; do
        scale=$VIEW_SCALE
        xdotool mousemove $(at 60 40) click 5
        wait_for "notch $notch of the wheel" eval '[[ $(grep "^view " "$WINDOW_INFO") != *" $scale" ]]'
        window_read_info
    done
    moves=$(count "$journal" '^window: move ')
    xdotool mousemove $(at 50 100)
    wait_for "the motion to the X row" at_least $((moves + 1)) "$journal" '^window: move '
    wait_for "the preview" eval '[[ $(grep -E "^(window: |  RynSgmCreateSegment)" "$journal" | tail -n 1) == "  RynSgmCreateSegment(1, 2)"* ]]'
    # Painted: the window counts the events its last paint shows.
    events=$(count "$journal" '^window: ')
    wait_for "the window to paint the preview" eval 'window_read_info; ((WINDOW_INPUTS >= events))'

    mkdir -p "$(dirname "$output")"
    xwd -root -silent | xwdtopnm 2>/dev/null |
        pnmcut -left "$FRAME_L" -top "$FRAME_T" -width "$FRAME_W" -height "$FRAME_H" | pnmtopng >"$output.tmp"
    mv "$output.tmp" "$output"
    window_keys alt+F4
    window_wait_exit
    echo "wrote $output (${FRAME_W}x$FRAME_H)"
    exit 0
fi

source "$root/scripts/picture-output.sh"
om_picture_output host-window.png "scripts/screenshot-window.sh [--docs] [<windows-build-dir>] [<output.png>]" "$@"
((${#om_picture_args[@]} <= 1)) || { echo "usage: scripts/screenshot-window.sh [--docs] [<windows-build-dir>] [<output.png>]" >&2; exit 2; }
build=$(cd "${om_picture_args[0]:-$root/build/windows}" && pwd)
output=$om_picture
loader=${OM_WINE_LOADER:-/usr/lib/wine/wine64}
arch=${OM_WINE_ARCH:-win64}
for tool in Xvfb xauth xwd xwdtopnm pnmcut pnmtopng xdotool mcookie; do
    command -v "$tool" >/dev/null || { echo "screenshot-window.sh: $tool is missing" >&2; exit 1; }
done
[[ -x $loader ]] || { echo "screenshot-window.sh: no Wine loader at $loader" >&2; exit 1; }
[[ -f $build/bin/ryn-host.exe ]] || { echo "screenshot-window.sh: $build/bin/ryn-host.exe not built" >&2; exit 1; }
OM_WINE_GUI_SLOTS=1 exec "$root/cmake/wine-run.sh" "$loader" "$arch" "$build/wine/screenshot-window" gui-shell \
    bash "${BASH_SOURCE[0]}" --in-slot "$build" "$output"
