#!/bin/bash
# screenshot-dialog.sh [--docs] [<windows-build-dir>] [<output.png>]
# Takes a picture of the real settings dialog: the windows build's
# om_show_settings_dialog opens it under Wine on a private Xvfb, and the X screen is
# grabbed (xwd | xwdtopnm), cut to the dialog's window and written as PNG:
# build/pictures/settings-dialog.png, or with --docs the documentation's
# docs/images/settings-dialog.png (scripts/picture-output.sh).
# Needs: a built windows tree (cmake --workflow --preset windows), Xvfb, xauth, xwd
# (x11-apps), netpbm, fonts-nanum. The prefix (made by cmake/wine-prefix.sh) maps the
# dialog fonts MS Shell Dlg, MS Shell Dlg 2 and Tahoma to NanumGothic, so the Korean
# texts are readable.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/picture-output.sh"
om_picture_output settings-dialog.png "scripts/screenshot-dialog.sh [--docs] [<windows-build-dir>] [<output.png>]" "$@"
((${#om_picture_args[@]} <= 1)) || { echo "usage: scripts/screenshot-dialog.sh [--docs] [<windows-build-dir>] [<output.png>]" >&2; exit 2; }
build=$(cd "${om_picture_args[0]:-$root/build/windows}" && pwd)
output=$om_picture
program=$build/bin/om_show_settings_dialog.exe
loader=${OM_WINE_LOADER:-/usr/lib/wine/wine64}
arch=${OM_WINE_ARCH:-win64}
wineserver=$(dirname "$loader")/wineserver

for tool in Xvfb xauth xwd xwdtopnm pnmcut pnmtopng mcookie; do
    command -v "$tool" >/dev/null || { echo "screenshot-dialog.sh: $tool is missing" >&2; exit 1; }
done
[[ -x $loader ]] || { echo "screenshot-dialog.sh: no Wine loader at $loader" >&2; exit 1; }
[[ -f $program ]] || { echo "screenshot-dialog.sh: $program not built" >&2; exit 1; }

prefix=$build/wine/screenshot-prefix
"$root/cmake/wine-prefix.sh" "$loader" "$arch" "$prefix" >/dev/null
# The caption's close box is a Marlett glyph; Debian's fonts-wine has the font, but
# this Wine does not look there, and a stand-in font would draw a plain "r".
marlett=/usr/share/wine/fonts/marlett.ttf
if [[ -f $marlett && ! -e $prefix/drive_c/windows/Fonts/marlett.ttf ]]; then
    cp "$marlett" "$prefix/drive_c/windows/Fonts/"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/om-screenshot.XXXXXX")
xvfb_pid=
wine_pid=
cleanup() {
    [[ -n $wine_pid ]] && kill "$wine_pid" 2>/dev/null
    WINEPREFIX=$prefix "$wineserver" -k >/dev/null 2>&1 || true
    WINEPREFIX=$prefix "$wineserver" -w >/dev/null 2>&1 || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

export XAUTHORITY=$work/Xauthority
: >"$XAUTHORITY"
for display in $(seq 190 289); do
    [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]] && continue
    xauth -f "$XAUTHORITY" add ":$display" . "$(mcookie)" >/dev/null
    : >"$work/displayfd"
    Xvfb ":$display" -auth "$XAUTHORITY" -nolisten tcp -screen 0 800x600x24 -displayfd 3 \
        3>"$work/displayfd" </dev/null >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $work/displayfd ]] && break
        sleep 0.05
    done
    [[ -s $work/displayfd ]] && break
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
done
[[ -n $xvfb_pid ]] || { echo "screenshot-dialog.sh: could not start Xvfb" >&2; exit 1; }
export DISPLAY=:$display

# The layer field in use (check box off, layer 12), so every control shows.
(cd "$work" && WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" \
    "$loader" "$program" dialog-open.txt ${OM_SCREENSHOT_SECONDS:-20} 0 12 </dev/null >"$work/wine.log" 2>&1) &
wine_pid=$!

for _ in $(seq 600); do
    [[ -s $work/dialog-open.txt ]] && break
    kill -0 "$wine_pid" 2>/dev/null || break
    sleep 0.05
done
[[ -s $work/dialog-open.txt ]] || {
    echo "screenshot-dialog.sh: the dialog did not open" >&2
    cat "$work/wine.log" >&2
    exit 1
}
sleep 1  # let it paint
read -r x y width height < <(tr -d '\r' <"$work/dialog-open.txt")
xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left "$x" -top "$y" -width "$width" -height "$height" |
    pnmtopng >"$output.tmp"
mv "$output.tmp" "$output"
echo "wrote $output (${width}x$height)"
