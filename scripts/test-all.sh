#!/bin/bash
# Runs every build's tests: native, native-sanitize, windows (x86_64 under Wine),
# windows-x86 (i686 under 32-bit Wine), the release builds release and release-x86
# (what ships, tested under Wine and packed) and web-release (WebAssembly as the page ships:
# every session compared with the native build under Node.js, the page in headless
# Chromium, and packed), with a bounded run of every fuzz target. The wasm build (-O0, its
# GoogleTest suites under Node) runs with scripts/test-wasm.sh, or here when named.
# Installs what is missing first when run as root on Debian; otherwise prints the
# install lines and stops.
#   scripts/test-all.sh [--fresh] [preset...]     (default: all of them)
# The native build comes first (the windows and wasm builds compare their journals with
# its ryn-host); then the other workflows run side by side, each with its full output in
# build/logs/<preset>.log, and the summary gives the time of each part.
# OM_FUZZ_SECONDS (default 30) is the length of the bounded fuzz runs.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/requirements.sh

all_presets=(native native-sanitize windows windows-x86 release release-x86 web-release)
fresh=()
presets=()
for arg in "$@"; do
    case $arg in
    --fresh) fresh=(--fresh) ;;
    native | native-sanitize | windows | windows-x86 | release | release-x86 | wasm | web-release) presets+=("$arg") ;;
    *)
        echo "usage: scripts/test-all.sh [--fresh] [$(
            IFS='|'
            echo "${all_presets[*]}"
        )]..." >&2
        exit 2
        ;;
    esac
done
((${#presets[@]})) || presets=("${all_presets[@]}")

om_need_native_build
om_need clang om_have_cmd clang++
om_need libclang-rt-14-dev om_clang_fuzzer_runtime
om_need googletest om_have_file /usr/src/googletest/CMakeLists.txt
om_need g++-mingw-w64-x86-64-posix om_have_cmd x86_64-w64-mingw32-g++-posix
om_need g++-mingw-w64-i686-posix om_have_cmd i686-w64-mingw32-g++-posix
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
om_need xdotool om_have_cmd xdotool
# scripts/window.sh's test: the window under a window manager, its frame seen by xwininfo.
om_need openbox om_have_cmd openbox
om_need x11-utils om_have_cmd xwininfo
om_need x11-utils om_have_cmd xprop
om_need x11-utils om_have_cmd xdpyinfo
om_need clang-format om_have_cmd clang-format
# The Korean locale that every Wine run gets is made from these (cmake/wine-prefix.sh).
om_need locales om_have_file /usr/share/i18n/locales/ko_KR
om_need locales om_have_cmd localedef
# The DXF checks: programs we did not write read what ryn-host --dxf writes.
om_need python3-ezdxf om_python_module ezdxf
om_need python3-matplotlib om_python_module matplotlib
om_need libreoffice-draw-nogui om_have_file /usr/lib/libreoffice/share/.registry/draw.xcd
om_need poppler-utils om_have_cmd pdftotext
# The SVG checks: a strict reader renders what ryn-host --svg writes.
om_need_picture_checks
om_need_drawing_checks
# The user guide's pages in the release ZIP (scripts/render-guide.py).
om_need python3-markdown om_python_module markdown
om_need unzip om_have_cmd unzip
node_missing=0
if [[ " ${presets[*]} " == *" wasm "* || " ${presets[*]} " == *" web-release "* ]]; then
    om_need_wasm_build || node_missing=1
fi
om_install_missing || exit 1
((node_missing)) && exit 1

# glibc's converters: the native tests turn quoted Korean words into code page 949.
if ! printf '\xec\xa0\x90' | iconv -f UTF-8 -t CP949 >/dev/null 2>&1; then
    echo "iconv cannot convert UTF-8 to CP949 (glibc gconv modules missing?)" >&2
    exit 1
fi

run_start=$SECONDS
mkdir -p build/logs
rm -f build/logs/*.result
# Every temporary file of the run (compilers, tests) goes below the build tree.
export TMPDIR=$PWD/build/tmp
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"

declare -A result seconds
failed=0
# The documentation's files as the run found them: no test may write into docs/.
docs_state() { find docs -type f -print0 | sort -z | xargs -0 sha256sum; }
docs_before=$(docs_state)

# part <name> <command...>: runs one part with its output in build/logs/<name>.log.
part() {
    local name=$1 start=$SECONDS
    shift
    if "$@" >"build/logs/$name.log" 2>&1; then
        echo "passed $((SECONDS - start))" >"build/logs/$name.result"
    else
        echo "FAILED(exit:$?) $((SECONDS - start))" >"build/logs/$name.result"
    fi
}

finish() {
    local name=$1 status
    read -r status seconds["$name"] <"build/logs/$name.result"
    result[$name]=$status
    if [[ $status == passed ]]; then
        echo "=== $name: passed (${seconds[$name]} s)"
    else
        echo "=== $name: ${result[$name]} (${seconds[$name]} s); the end of build/logs/$name.log:"
        tail -n 60 "build/logs/$name.log"
        failed=1
    fi
}

workflow() { cmake --workflow --preset "$1" "${fresh[@]}"; }

# The sources are formatted as .clang-format says.
check_format() {
    find bench command dimensioning fuzz host platform settings simhost standin tests web \
        -name '*.cpp' -o -name '*.h' -o -name '*.c' | sort | xargs clang-format --dry-run -Werror
}
part format check_format
finish format

# The native build first: its ryn-host is what the windows and wasm builds' journals must match.
wanted() { [[ " ${presets[*]} " == *" $1 "* ]]; }
native_needed=0
for preset in "${presets[@]}"; do
    [[ $preset == native || $preset == windows* || $preset == release* || $preset == wasm || $preset == web-release ]] && native_needed=1
done
if ((native_needed)); then
    native_build() {
        cmake --preset native "${fresh[@]}" && cmake --build --preset native
    }
    echo "=== native build"
    part native-build native_build
    finish native-build
fi

# Then every workflow side by side; the bounded fuzz runs follow the sanitizer build,
# which has the fuzzers.
sanitize_then_fuzz() {
    part native-sanitize workflow native-sanitize
    if [[ $(<build/logs/native-sanitize.result) == passed* ]]; then
        part fuzz scripts/fuzz.sh "${OM_FUZZ_SECONDS:-30}"
    fi
}
pids=()
started=()
for preset in "${presets[@]}"; do
    case $preset in
    native) part native ctest --preset native & ;;
    native-sanitize) sanitize_then_fuzz & ;;
    # The sessions, the builds-agree comparison and the browser tests: the whole machine has
    # no room for the GoogleTest suites under Node here too (scripts/test-wasm.sh).
    wasm) part wasm workflow wasm-sessions & ;;
    *) part "$preset" workflow "$preset" & ;;
    esac
    pids+=($!)
    started+=("$preset")
    echo "=== $preset: started"
done
for i in "${!pids[@]}"; do
    wait "${pids[$i]}"
done
for preset in "${started[@]}"; do finish "$preset"; done

fuzz_result=skipped
if wanted native-sanitize && [[ ${result[native-sanitize]} == passed ]]; then
    finish fuzz
    fuzz_result=${result[fuzz]}
fi
rm -rf "$TMPDIR"
docs_changed=$(diff <(echo "$docs_before") <(docs_state) | sed -n 's/^[<>] [0-9a-f]*  /    /p' | sort -u)
if [[ -n $docs_changed ]]; then
    echo "=== the run changed files in docs/, which no test may write:"
    echo "$docs_changed"
    failed=1
fi

echo
echo "=== Summary"
printf '  %-16s %-18s %4s s\n' format "${result[format]}" "${seconds[format]}"
((native_needed)) && printf '  %-16s %-18s %4s s\n' native-build "${result[native-build]}" "${seconds[native-build]}"
for preset in "${started[@]}"; do
    summary=$(grep -aE '^[0-9]+% tests passed' "build/logs/$preset.log" | tail -n1)
    printf '  %-16s %-18s %4s s  %s\n' "$preset" "${result[$preset]}" "${seconds[$preset]}" "$summary"
done
if [[ $fuzz_result != skipped ]]; then
    printf '  %-16s %-18s %4s s\n' fuzz "$fuzz_result" "${seconds[fuzz]}"
    grep -a '^fuzz:' build/logs/fuzz.log | sed 's/^/    /'
fi
echo "  the whole run: $((SECONDS - run_start)) s on $(nproc) cores"
if ((failed)); then
    echo "Some parts failed; their logs are in build/logs/."
    exit 1
fi
echo "All builds passed."
