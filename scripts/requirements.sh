# Sourced by the scripts that build: what the builds need from the machine, and how to
# get it on Debian.
#   om_need <package> <test command...>   note <package> as missing unless the test passes
#   om_need_native_build                  om_need for all that the native preset needs
#   om_need_picture_checks                om_need for the SVG pictures' reader (rsvg-convert)
#   om_need_drawing_checks                om_need for the DXF reader's comparison with ezdxf
#   om_need_wasm_build                    om_need for what the wasm preset adds, and a check
#                                         of the node and npm commands (never installed here)
#   om_install_missing                    install the missing packages as root, or print
#                                         the lines that do it and return non-zero

om_missing=()

om_need() {
    local package=$1
    shift
    if ! "$@" >/dev/null 2>&1; then
        om_missing+=("$package")
    fi
}

om_have_file() { [[ -e $1 ]]; }
om_have_cmd() { command -v "$1"; }
om_cmake_at_least_325() {
    local version
    version=$(cmake --version | sed -n '1s/[^0-9]*\([0-9]*\.[0-9]*\).*/\1/p')
    [[ $(printf '%s\n' 3.25 "$version" | sort -V | head -n1) == 3.25 ]]
}
# A module of Debian's own python3 (not the first python3 on the PATH).
om_python_module() { /usr/bin/python3 -c "import $1"; }
om_clang_fuzzer_runtime() {
    [[ -e "$(clang --print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a" ]]
}

om_need_native_build() {
    om_need cmake om_cmake_at_least_325
    om_need ninja-build om_have_cmd ninja
    om_need g++ om_have_cmd g++
    om_need libgtest-dev om_have_file /usr/include/gtest/gtest.h
    om_need libbenchmark-dev om_have_file /usr/include/benchmark/benchmark.h
    # The native build compiles the plug-in's resource script to get the dialog template.
    om_need binutils-mingw-w64-x86-64 om_have_cmd x86_64-w64-mingw32-windres
}

# A strict SVG reader we did not write: the native preset's picture checks render every
# picture of tests/pictures with it, and scripts/draw-row.sh makes PNGs with it.
om_need_picture_checks() {
    om_need librsvg2-bin om_have_cmd rsvg-convert
}

# The DXF reader is compared with ezdxf on drawings nobody here wrote: Debian's
# librecad-data parts library, read where Debian installs it.
om_need_drawing_checks() {
    om_need python3-ezdxf om_python_module ezdxf
    om_need librecad-data om_have_file /usr/share/librecad/library
}

# The wasm preset: Debian's emscripten, and the machine's own Node.js (20 or later) and
# npm. Debian's nodejs is older and its npm conflicts with an installed one, so these two
# are never installed from Debian: a missing one is named and the check fails.
om_need_wasm_build() {
    om_need emscripten om_have_cmd em++
    om_need emscripten om_have_file /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    local missing=() command
    for command in node npm; do
        om_have_cmd "$command" >/dev/null || missing+=("$command")
    done
    ((${#missing[@]})) || return 0
    echo "Missing commands: ${missing[*]} (Node.js 20 or later with npm, from the machine's image or nodejs.org;" \
        "not Debian's nodejs and npm packages)" >&2
    return 1
}

om_install_missing() {
    ((${#om_missing[@]})) || return 0
    local packages=() lines=() p
    # One package may be named by several checks.
    for p in "${om_missing[@]}"; do
        [[ " ${packages[*]} " == *" $p "* ]] || packages+=("$p")
    done
    if [[ " ${packages[*]} " == *":i386 "* ]] &&
        ! dpkg --print-foreign-architectures 2>/dev/null | grep -qx i386; then
        lines+=("dpkg --add-architecture i386")
    fi
    lines+=("apt-get update")
    lines+=("apt-get install -y ${packages[*]}")

    echo "Missing: ${packages[*]}"
    if ((EUID != 0)); then
        echo "Not running as root. Install them with:"
        for p in "${lines[@]}"; do
            echo "    sudo $p"
        done
        return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    for p in "${lines[@]}"; do
        echo "+ $p"
        eval "$p" || {
            echo "failed: $p" >&2
            return 1
        }
    done
    om_missing=()
}
