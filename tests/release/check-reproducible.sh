#!/bin/bash
# check-reproducible.sh <source-dir> <build-dir> <preset> <cpack> <source-date-epoch> <work-dir> <targets> <file>...
# Builds what ships (the comma-separated targets) and its ZIP a second time, from a copy
# of the checkout at another path, and compares the bytes with this build's: each file
# (a path in the build tree) and the ZIP. No time stamps, no build paths.
set -uo pipefail
source=$1 build=$2 preset=$3 cpack=$4 epoch=$5 work=$6 targets=$7
shift 7
files=("$@")
IFS=, read -ra targets <<<"$targets"
if ((${#targets[@]} < 1 || ${#files[@]} < 1)); then
    echo "usage: check-reproducible.sh <source-dir> <build-dir> <preset> <cpack> <epoch> <work-dir> <targets> <file>..." >&2
    exit 2
fi

rm -rf "$work"
copy=$work/another-checkout
mkdir -p "$copy"
# The checkout as it is, without its build trees.
tar -C "$source" --exclude=./build --exclude=./out --exclude=./.git -cf - . | tar -C "$copy" -xf - ||
    { echo "FAIL: cannot copy the checkout"; exit 1; }
log=$work/build.log
# The copy has no .git: it gets the commit's time as this build took it.
{
    SOURCE_DATE_EPOCH=$epoch cmake --preset "$preset" -S "$copy" -DOM_BUILD_TESTS=OFF &&
        cmake --build "$copy/build/$preset" --target "${targets[@]}" &&
        (cd "$copy/build/$preset" && SOURCE_DATE_EPOCH=$epoch "$cpack" --config CPackConfig.cmake -B "$work/packed")
} >"$log" 2>&1 || { tail -n 40 "$log"; echo "FAIL: the second build failed"; exit 1; }
(cd "$build" && SOURCE_DATE_EPOCH=$epoch "$cpack" --config CPackConfig.cmake -B "$work/first") >>"$log" 2>&1 ||
    { tail -n 20 "$log"; echo "FAIL: cannot pack this build"; exit 1; }

failed=0
for file in "${files[@]}"; do
    if ! cmp "$build/$file" "$copy/build/$preset/$file"; then
        echo "FAIL: $file differs between the two builds"
        failed=1
    fi
done
first=$(ls "$work/first"/*.zip)
second=$(ls "$work/packed"/*.zip)
if ! cmp "$first" "$second"; then
    echo "FAIL: the ZIPs differ"
    failed=1
fi
((failed)) && exit 1
echo "two builds give the same ${files[*]##*/} and ZIP: $(sha256sum <"$first" | cut -c1-16)"
