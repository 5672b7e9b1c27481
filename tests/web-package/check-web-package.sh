#!/bin/bash
# check-web-package.sh <cpack> <build-dir> <page> <version> <work-dir>
# Packs the web ZIP afresh (CPack, as the web-release workflow's last step does), unpacks
# it and checks what a user gets: exactly the files the package promises, the page as
# built and whole in itself (it opens from a file, where a browser fetches nothing), and
# a text that says how to open it.
set -uo pipefail
cpack=$1 build=$2 page=$3 version=$4 work=$5
name=OrdinateMarker-$version-web
source "$(dirname "${BASH_SOURCE[0]}")/../release/pack-zip.sh"
om_pack_zip "$cpack" "$build" "$work" "$name"

# The files, and nothing else: the page, how to open it, the licence, the changelog and
# the notices.
listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
wanted=$(printf '%s\n' "$name/CHANGELOG.md" "$name/LICENSE.txt" "$name/README.txt" "$name/THIRD-PARTY-NOTICES.txt" \
    "$name/index.html" | sort)
if [[ $listed != "$wanted" ]]; then
    fail "the ZIP's files are not the ones the package promises"
    diff <(echo "$wanted") <(echo "$listed")
fi

unzip -q "$zip" -d "$work/unpacked" || { fail "the ZIP does not unpack"; exit 1; }
dir=$work/unpacked/$name
cmp -s "$dir/index.html" "$page" || fail "the page in the ZIP is not the one built"

# Whole in itself: no script, style or module loaded from elsewhere, the WebAssembly inside.
grep -qiE '<script[^>]*[[:space:]]src=' "$dir/index.html" && fail "the page loads a script from a file"
grep -qiE '<link[^>]*rel="?stylesheet' "$dir/index.html" && fail "the page loads a style sheet from a file"
grep -qE '\.wasm["'"'"']' "$dir/index.html" && fail "the page names a .wasm file"
grep -q 'data:application/octet-stream;base64,' "$dir/index.html" || fail "the page has no module inside"

grep -q 'index.html' "$dir/README.txt" || fail "README.txt does not name the page"
grep -q 'serve-web.sh' "$dir/README.txt" || fail "README.txt does not name scripts/serve-web.sh"
grep -q '더블클릭' "$dir/README.txt" || fail "README.txt has no Korean text"
grep -q 'MIT' "$dir/LICENSE.txt" || fail "LICENSE.txt is not the MIT licence"
grep -q "## \[$version\]" "$dir/CHANGELOG.md" || fail "the changelog has no entry for $version"
grep -q 'musl' "$dir/THIRD-PARTY-NOTICES.txt" || fail "the notices do not name musl"

((failed)) && exit 1
echo "$name.zip holds what it promises ($(stat -c %s "$zip") bytes)"
