#!/bin/bash
# wine-prefix.sh <wine-loader> <winearch> <prefix-dir>
# Makes the build tree's private Wine prefix once. Parallel callers (the build step,
# tests started before it finished) wait on the lock instead of racing wineboot.
set -euo pipefail

loader=$1
arch=$2
prefix=$3
ready="$prefix/.om-ready"
# The marker holds this script's checksum: a prefix made by an older version is made again.
version=$(sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1)

[[ -e $ready && $(<"$ready") == "$version" ]] && exit 0

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[[ -e $ready && $(<"$ready") == "$version" ]] && exit 0

export WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=-all
# No Mono/Gecko installers and no desktop menu entries: tests need neither.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineserver=$(dirname "$loader")/wineserver

# A half-made or outdated prefix: its session first, then its files.
if [[ -d $prefix ]]; then
    "$wineserver" -k >/dev/null 2>&1 9>&- || true
    rm -rf "$prefix"
fi
log="$prefix.log"

# Wine's helper processes outlive the commands: give them a log file, never our
# stdout (the build tool waits for its pipes), and not the lock either.
wine() { "$loader" "$@" </dev/null >>"$log" 2>&1 9>&-; }

: >"$log"
echo "creating Wine prefix $prefix ($arch)"
wine wineboot --init

# No window manager under Xvfb: unmanaged windows, or every DestroyWindow waits 2 s.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
# Korean glyphs in dialogs: the dialog fonts come from a CJK font.
for face in 'MS Shell Dlg' 'MS Shell Dlg 2' 'Tahoma'; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d NanumGothic /f
done

# wineboot leaves a display-less desktop in this session; windows created in it fail.
# End the session so every test starts a fresh one (the registry is saved on the way).
"$wineserver" -k 9>&- || true
"$wineserver" -w 9>&- || true

if ! grep -q '"Managed"="N"' "$prefix/user.reg" ||
    ! grep -q '"MS Shell Dlg 2"="NanumGothic"' "$prefix/user.reg"; then
    echo "wine-prefix.sh: the prefix's registry settings were not saved (see $log)" >&2
    exit 1
fi
echo "$version" >"$ready"
