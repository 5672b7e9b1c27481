#!/bin/bash
# wine-prefix.sh <wine-loader> <winearch> <prefix-dir> [<seed-prefix-dir>]
# Makes the build tree's private Wine prefix once, and the Korean locale beside it that
# every Wine run of the build uses (Wine takes its code pages from the Unix locale: a
# ko_KR locale gives ANSI and OEM code page 949, as on the Korean Windows the plug-in
# runs on; made with localedef into the build tree, so nothing of the machine changes).
# Parallel callers (the build step, tests started before it finished) wait on the lock
# instead of racing wineboot. With a seed, the prefix is a copy of the seed prefix (made
# first, as any prefix, when missing): a build tree's prefixes are alike, and a copy takes
# a fraction of a second where wineboot takes tens of seconds of a loaded machine. No
# program ever runs in the seed, so it is never copied in the middle of a change.
set -euo pipefail

loader=$1
arch=$2
prefix=$3
seed=${4:-}
ready="$prefix/.om-ready"
# The marker holds this script's checksum: a prefix made by an older version is made again.
version=$(sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1)

[[ -e $ready && $(<"$ready") == "$version" ]] && exit 0

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[[ -e $ready && $(<"$ready") == "$version" ]] && exit 0

# The locale first: the prefix is made under it too. Its own lock, as prefixes share it.
locales="$(dirname "$prefix")/locale"
(
    exec 8>"$locales.lock"
    flock 8
    if [[ ! -e $locales/ko_KR.UTF-8/LC_CTYPE ]]; then
        mkdir -p "$locales"
        # localedef warns about the locale's own sources; what matters is its exit code
        # and the files it writes.
        localedef -i ko_KR -f UTF-8 "$locales/ko_KR.UTF-8" >"$locales.log" 2>&1 || [[ -e $locales/ko_KR.UTF-8/LC_CTYPE ]] || {
            echo "wine-prefix.sh: cannot make the ko_KR locale (Debian: apt-get install locales); see $locales.log" >&2
            exit 1
        }
    fi
) 8>&- || exit 1

export WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=-all
# As cmake/wine-run.sh: Wine's temporary files, the wineserver's folder among them, below the build tree.
export TMPDIR=$(dirname "$prefix")/tmp
mkdir -p "$TMPDIR"
# No Mono/Gecko installers and no desktop menu entries: tests need neither.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineserver=$(dirname "$loader")/wineserver

# A half-made or outdated prefix: its session first, then its files.
if [[ -d $prefix ]]; then
    "$wineserver" -k >/dev/null 2>&1 9>&- || true
    rm -rf "$prefix"
fi
log="$prefix.log"

if [[ -n $seed ]]; then
    "${BASH_SOURCE[0]}" "$loader" "$arch" "$seed" 9>&-
    # The seed's marker is the one thing of it that is not the prefix's own.
    rm -rf "$prefix.copy"
    cp -a "$seed" "$prefix.copy"
    rm -f "$prefix.copy/.om-ready"
    mv "$prefix.copy" "$prefix"
    echo "copied the Wine prefix $seed to $prefix" >"$log"
    echo "$version" >"$ready"
    exit 0
fi

# Wine's helper processes outlive the commands: give them a log file, never our
# stdout (the build tool waits for its pipes), and not the lock either.
wine() { env "LOCPATH=$locales" LC_ALL=ko_KR.UTF-8 "$loader" "$@" </dev/null >>"$log" 2>&1 9>&-; }

settings_saved() {
    local setting
    for setting in '"Managed"="N"' '"MS Shell Dlg"="NanumGothic"' '"MS Shell Dlg 2"="NanumGothic"' \
        '"Tahoma"="NanumGothic"'; do
        grep -qF "$setting" "$prefix/user.reg" || return 1
    done
}

: >"$log"
echo "creating Wine prefix $prefix ($arch)"
wine wineboot --init

# The prefix's settings, then the end of the session (wineboot leaves a display-less
# desktop in it, in which windows fail; the registry is saved on the way). On a machine's
# very first Wine runs a setting was once lost without a word, so they are checked in the
# saved registry and, if need be, set once more.
for attempt in 1 2 3; do
    # No window manager under Xvfb: unmanaged windows, or every DestroyWindow waits 2 s.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f || true
    # Korean glyphs in dialogs: the dialog fonts come from a CJK font.
    for face in 'MS Shell Dlg' 'MS Shell Dlg 2' 'Tahoma'; do
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d NanumGothic /f || true
    done
    "$wineserver" -k 9>&- || true
    "$wineserver" -w 9>&- || true
    settings_saved && break
    echo "wine-prefix.sh: the settings were not all saved (attempt $attempt)" >>"$log"
done
if ! settings_saved; then
    echo "wine-prefix.sh: the prefix's registry settings were not saved (see $log)" >&2
    exit 1
fi
# Wine copies its DLLs into the prefix, over a gigabyte a prefix; a copy that is the very
# file Wine installed becomes a symbolic link to it, and the prefix takes some 100 MB. Wine
# reads them as it reads the copies (the files are the same).
link_installed_dlls() {
    local dir=$1 lib file
    for lib in "${@:2}"; do
        [[ -d $dir && -d $lib ]] || continue
        for file in "$dir"/*.dll "$dir"/*.exe "$dir"/*.drv "$dir"/*.sys "$dir"/*.ocx "$dir"/*.cpl "$dir"/*.acm; do
            [[ -f $file && ! -L $file ]] || continue
            [[ -f $lib/${file##*/} ]] && cmp -s "$file" "$lib/${file##*/}" && ln -sf "$lib/${file##*/}" "$file"
        done
    done
}
windows="$prefix/drive_c/windows"
if [[ $arch == win64 ]]; then
    link_installed_dlls "$windows/system32" /usr/lib/x86_64-linux-gnu/wine/x86_64-windows
    link_installed_dlls "$windows/syswow64" /usr/lib/i386-linux-gnu/wine/i386-windows
else
    link_installed_dlls "$windows/system32" /usr/lib/i386-linux-gnu/wine/i386-windows
fi
echo "$version" >"$ready"
