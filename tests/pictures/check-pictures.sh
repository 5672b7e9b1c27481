#!/bin/bash
# check-pictures.sh <ryn-host> <rsvg-convert> <source-dir> <out-dir>
# Plays every session of tests/pictures with --svg and --dxf and wants, for each: exit 0;
# on standard error exactly the warnings its "# warns:" lines name, one line each; an SVG
# with a size of its own and no number that is not finite; and rsvg-convert, a strict
# SVG reader that refuses a picture without a size, rendering it to a PNG of that size.
set -uo pipefail
host=$1
rsvg=$2
source=$3
out=$4
rm -rf "$out"
mkdir -p "$out"

failed=0
fail() {
    echo "$name: $*"
    failed=1
}
# The width and height of a PNG, from its IHDR chunk.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

for session in "$source"/tests/pictures/*.session; do
    name=$(basename "$session" .session)
    "$host" "$session" --journal "$out/$name.journal" --svg "$out/$name.svg" --dxf "$out/$name.dxf" \
        2>"$out/$name.err"
    code=$?
    ((code == 0)) || fail "exit $code: $(cat "$out/$name.err")"

    expected=$(grep -c '^# warns: ' "$session")
    got=$(grep -c '^ryn-host: warning: ' "$out/$name.err")
    ((expected == got)) || fail "$got warning(s), not $expected: $(cat "$out/$name.err")"
    while IFS= read -r warning; do
        grep -qF -- "${warning#\# warns: }" "$out/$name.err" || fail "no warning \"${warning#\# warns: }\""
    done < <(grep '^# warns: ' "$session")

    size=$(sed -n 's/^<svg [^>]* width="\([0-9.]*\)" height="\([0-9.]*\)".*/\1 \2/p' "$out/$name.svg")
    read -r width height <<<"$size"
    [[ -n ${width:-} && $width != 0 && $height != 0 ]] || fail "the picture has no size: ${size:-none}"
    grep -qE '="[^"]*(nan|inf)' "$out/$name.svg" && fail "a number that is not finite in the picture"
    if ! "$rsvg" --format=png --output="$out/$name.png" "$out/$name.svg" 2>"$out/$name.rsvg.err"; then
        fail "rsvg-convert cannot render it: $(cat "$out/$name.rsvg.err")"
    elif [[ $(png_size "$out/$name.png") != "$width $height" ]]; then
        fail "rendered as $(png_size "$out/$name.png"), not $width x $height"
    fi
done
((failed)) && exit 1
echo "$(ls "$out"/*.png | wc -l) pictures rendered by $("$rsvg" --version)"
