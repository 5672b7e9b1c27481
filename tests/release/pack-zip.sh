# shellcheck shell=bash
# Sourced by the package checks: packs a build's ZIP with CPack into a work folder.
#   om_pack_zip <cpack> <build> <work> <name>
#       The work folder made afresh; sets zip to WORK/packed/NAME.zip, or says why there is
#       none and exits 1. fail() notes a failed check in $failed and goes on.
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

om_pack_zip() {
    local cpack=$1 build=$2 work=$3 name=$4
    rm -rf "$work"
    mkdir -p "$work"
    if ! (cd "$build" && "$cpack" --config CPackConfig.cmake -B "$work/packed") >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log"
        fail "cpack could not pack the ZIP"
        exit 1
    fi
    zip=$work/packed/$name.zip
    [[ -f $zip ]] || { fail "no $name.zip"; ls -R "$work/packed"; exit 1; }
}
