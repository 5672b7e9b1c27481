#!/bin/bash
# check-package.sh <cpack> <source-dir> <build-dir> <objdump> <windres> <version> <system> <work-dir>
# Packs the release build's ZIP afresh (CPack, as the release workflow's last step does),
# unpacks it and checks what a user gets: exactly the files the package promises, the
# DLL as built, without debug information but naming its debug file, a version resource
# with the project's version in Korean and English, and the guides as pages.
set -uo pipefail
cpack=$1 source=$2 build=$3 objdump=$4 windres=$5 version=$6 system=$7 work=$8
name=OrdinateMarker-$version-$system
source "$(dirname "${BASH_SOURCE[0]}")/pack-zip.sh"
om_pack_zip "$cpack" "$build" "$work" "$name"

# The files, and nothing else: the DLL, its debug file, the guides with every picture
# they show, the licence, the changelog and the notices.
expected=("$name/CHANGELOG.md" "$name/LICENSE.txt" "$name/OrdinateMarker.dll" "$name/OrdinateMarker.dll.debug"
    "$name/THIRD-PARTY-NOTICES.txt" "$name/user-guide.html" "$name/user-guide.ko.html")
while read -r picture; do expected+=("$name/$picture"); done < <(
    grep -ohE '\(images/[^)]+\)' "$source/docs/user-guide.md" "$source/docs/user-guide.ko.md" |
        tr -d '()' | sort -u)
listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [[ $listed != "$wanted" ]]; then
    fail "the ZIP's files are not the ones the package promises"
    diff <(echo "$wanted") <(echo "$listed")
fi

unzip -q "$zip" -d "$work/unpacked" || { fail "the ZIP does not unpack"; exit 1; }
dir=$work/unpacked/$name
cmp -s "$dir/OrdinateMarker.dll" "$build/bin/OrdinateMarker.dll" || fail "the DLL in the ZIP is not the one built"
cmp -s "$dir/OrdinateMarker.dll.debug" "$build/bin/OrdinateMarker.dll.debug" || fail "the debug file is not the one built"

sections=$("$objdump" -h "$dir/OrdinateMarker.dll")
grep -q '\.debug_' <<<"$sections" && fail "the DLL still carries debug information"
grep -q '\.gnu_debuglink' <<<"$sections" || fail "the DLL names no debug file"
link=$("$objdump" -s -j .gnu_debuglink "$dir/OrdinateMarker.dll" | grep -c 'OrdinateMarker.dll.debug\|OrdinateMa')
((link > 0)) || fail "the debug link does not name OrdinateMarker.dll.debug"
"$objdump" -h "$dir/OrdinateMarker.dll.debug" | grep -q '\.debug_info' || fail "the debug file has no debug information"

# The version resource, read back with the target's binutils.
IFS=. read -r major minor patch <<<"$version"
resources=$("$windres" -i "$dir/OrdinateMarker.dll" -O rc 2>&1)
grep -q "FILEVERSION $major, $minor, $patch, 0" <<<"$resources" || fail "no FILEVERSION $major,$minor,$patch,0"
grep -q "PRODUCTVERSION $major, $minor, $patch, 0" <<<"$resources" || fail "no PRODUCTVERSION $major,$minor,$patch,0"
for block in 041204B0 040904B0; do
    strings=$(sed -n "/BLOCK \"$block\"/,/END/p" <<<"$resources")
    grep -q "VALUE \"FileVersion\", \"$version\"" <<<"$strings" || fail "block $block: FileVersion is not $version"
    grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$strings" || fail "block $block: ProductVersion is not $version"
    grep -q 'VALUE "ProductName", "OrdinateMarker"' <<<"$strings" || fail "block $block: ProductName"
    grep -q 'VALUE "CompanyName"' <<<"$strings" || fail "block $block: no CompanyName"
    grep -q 'VALUE "FileDescription"' <<<"$strings" || fail "block $block: no FileDescription"
done
grep -qi 'VALUE "Translation", 0x412, 1200, 0x409, 1200\|VALUE "Translation", 0x0412, 1200, 0x0409, 1200' <<<"$resources" ||
    fail "the translations are not Korean and English"

for page in user-guide.html user-guide.ko.html; do
    grep -q '<meta charset="utf-8">' "$dir/$page" || fail "$page does not say it is UTF-8"
done
grep -q 'lang="ko"' "$dir/user-guide.ko.html" || fail "the Korean guide is not marked Korean"
grep -q 'href="user-guide.ko.html"' "$dir/user-guide.html" || fail "the English guide does not link the Korean one"

((failed)) && exit 1
echo "$name.zip holds what it promises"
