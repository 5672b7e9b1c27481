#!/bin/bash
# Runs every build's tests: native, native-sanitize, windows (x86_64 under Wine) and
# windows-x86 (i686 under 32-bit Wine). Installs what is missing first when run as
# root on Debian; otherwise prints the install lines and stops.
#   scripts/test-all.sh [--fresh] [preset...]     (default: all four)
# Each workflow's full output is also kept in build/logs/<preset>.log.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/requirements.sh

fresh=()
presets=()
for arg in "$@"; do
    case $arg in
    --fresh) fresh=(--fresh) ;;
    native | native-sanitize | windows | windows-x86) presets+=("$arg") ;;
    *)
        echo "usage: scripts/test-all.sh [--fresh] [native|native-sanitize|windows|windows-x86]..." >&2
        exit 2
        ;;
    esac
done
((${#presets[@]})) || presets=(native native-sanitize windows windows-x86)

om_need cmake om_cmake_at_least_325
om_need ninja-build om_have_cmd ninja
om_need g++ om_have_cmd g++
om_need clang om_have_cmd clang++
om_need libclang-rt-14-dev om_clang_fuzzer_runtime
om_need libgtest-dev om_have_file /usr/include/gtest/gtest.h
om_need googletest om_have_file /usr/src/googletest/CMakeLists.txt
om_need libbenchmark-dev om_have_file /usr/include/benchmark/benchmark.h
om_need g++-mingw-w64-x86-64-posix om_have_cmd x86_64-w64-mingw32-g++-posix
om_need g++-mingw-w64-i686-posix om_have_cmd i686-w64-mingw32-g++-posix
om_need binutils-mingw-w64-x86-64 om_have_cmd x86_64-w64-mingw32-windres
om_need binutils-mingw-w64-i686 om_have_cmd i686-w64-mingw32-dlltool
om_need wine64 om_have_file /usr/lib/wine/wine64
om_need wine32:i386 om_have_file /usr/lib/wine/wine
om_need xvfb om_have_cmd Xvfb
om_need xauth om_have_cmd xauth
om_need util-linux om_have_cmd mcookie
om_need util-linux om_have_cmd flock
om_need fonts-nanum om_have_file /usr/share/fonts/truetype/nanum/NanumGothic.ttf
om_need x11-apps om_have_cmd xwd
om_need netpbm om_have_cmd xwdtopnm
om_install_missing || exit 1

# glibc's converters: the native tests turn quoted Korean words into code page 949.
if ! printf '\xec\xa0\x90' | iconv -f UTF-8 -t CP949 >/dev/null 2>&1; then
    echo "iconv cannot convert UTF-8 to CP949 (glibc gconv modules missing?)" >&2
    exit 1
fi

mkdir -p build/logs
declare -A result seconds
failed=0
for preset in "${presets[@]}"; do
    echo
    echo "=== $preset: cmake --workflow --preset $preset ${fresh[*]}"
    start=$SECONDS
    cmake --workflow --preset "$preset" "${fresh[@]}" 2>&1 | tee "build/logs/$preset.log"
    status=${PIPESTATUS[0]}
    seconds[$preset]=$((SECONDS - start))
    if ((status == 0)); then
        result[$preset]=passed
    else
        result[$preset]="FAILED (exit $status)"
        failed=1
    fi
done

# A short, bounded fuzzing run on top of the replayed corpus (scripts/fuzz.sh for longer).
fuzz_result=skipped
if [[ " ${presets[*]} " == *" native-sanitize "* && ${result[native-sanitize]} == passed ]]; then
    echo
    echo "=== fuzz: scripts/fuzz.sh ${OM_FUZZ_SECONDS:-60}"
    if scripts/fuzz.sh "${OM_FUZZ_SECONDS:-60}" | tee build/logs/fuzz.log; then
        fuzz_result=passed
    else
        fuzz_result=FAILED
        failed=1
    fi
fi

echo
echo "=== Summary"
for preset in "${presets[@]}"; do
    summary=$(grep -aE '^[0-9]+% tests passed' "build/logs/$preset.log" | tail -n1)
    printf '  %-16s %-18s %4d s  %s\n' "$preset" "${result[$preset]}" "${seconds[$preset]}" "$summary"
done
printf '  %-16s %-18s\n' fuzz "$fuzz_result"
grep -a '^fuzz:' build/logs/fuzz.log 2>/dev/null | sed 's/^/    /'
if ((failed)); then
    echo "Some builds failed; their logs are in build/logs/."
    exit 1
fi
echo "All builds passed."
