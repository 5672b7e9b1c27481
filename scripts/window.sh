#!/bin/bash
# window.sh [SESSION] [--record FILE] [--journal FILE|-] [--svg FILE] [--dxf FILE]
# ryn-host.exe --window for a person (docs/window.md), on the person's own display:
#   scripts/window.sh examples/plate.session --record out/mine.session
# Builds the windows tree first when it has no ryn-host.exe (cmake --preset windows, then
# cmake --build --preset windows). The window runs under 64-bit Wine in a prefix of its own,
# build/windows/wine/person-prefix: the Korean locale and fonts of the build's prefixes
# (cmake/wine-prefix.sh), but managed by the window manager, so that it has a frame and gets
# the keys when it is shown (the tests' prefixes are unmanaged, as Xvfb has no window manager).
# Paths are the person's, relative to the current folder. The exit code is ryn-host.exe's.
#   OM_WINDOW_BUILD   another windows build tree (default build/windows; not built here)
#   OM_WINDOW_PREFIX  another prefix folder (the tests'); OM_WINEDEBUG Wine's debug channels
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
loader=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

say() { echo "window.sh: $*" >&2; }

# The display first: there is no point in building for a window that cannot be shown.
if [[ -z ${DISPLAY:-} ]]; then
    say "no display: DISPLAY is not set, and the window needs an X display."
    say "Run this in a desktop session's terminal (or over ssh -X), or set DISPLAY."
    exit 1
fi
if command -v xdpyinfo >/dev/null && ! xdpyinfo >/dev/null 2>&1; then
    say "no display: cannot open the X display DISPLAY=$DISPLAY."
    exit 1
fi
[[ -x $loader ]] || { say "no 64-bit Wine at $loader (Debian: apt-get install wine64)"; exit 1; }

if [[ -n ${OM_WINDOW_BUILD:-} ]]; then
    build=$(cd "$OM_WINDOW_BUILD" && pwd)
    [[ -f $build/bin/ryn-host.exe ]] || { say "$build/bin/ryn-host.exe is not built"; exit 1; }
else
    build=$root/build/windows
    if [[ ! -f $build/bin/ryn-host.exe ]]; then
        say "building the windows tree first (build/windows), once"
        (cd "$root" && cmake --preset windows >/dev/null && cmake --build --preset windows) >&2
    fi
fi
wine_dir=$build/wine
prefix=${OM_WINDOW_PREFIX:-$wine_dir/person-prefix}

# The build's prefix and its locale, made under their locks when missing.
"$root/cmake/wine-prefix.sh" "$loader" win64 "$prefix" >&2

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=${OM_WINEDEBUG:--all,err+winediag}
# As every Wine run of the build: the wineserver's folder and Wine's other temporary files
# below the build tree, no Mono/Gecko installers, no desktop menu entries.
export TMPDIR=$wine_dir/tmp
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$TMPDIR"
korean=(env "LOCPATH=$wine_dir/locale" LC_ALL=ko_KR.UTF-8)

# The window manager's windows: the prefix is made unmanaged, as the tests' are. Set once,
# under the prefix's lock, and checked in the saved registry.
managed='"Managed"="Y"'
if ! grep -qF "$managed" "$prefix/user.reg"; then
    (
        exec 9>"$prefix.lock"
        flock 9
        grep -qF "$managed" "$prefix/user.reg" && exit 0
        "${korean[@]}" "$loader" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d Y /f \
            </dev/null >>"$prefix.log" 2>&1 9>&- || true
        "$wineserver" -k 9>&- >/dev/null 2>&1 || true
        "$wineserver" -w 9>&- >/dev/null 2>&1 || true
        grep -qF "$managed" "$prefix/user.reg"
    ) || { say "could not make the prefix $prefix managed (see $prefix.log)"; exit 1; }
fi

exec "${korean[@]}" "$loader" "$build/bin/ryn-host.exe" --window "$@"
