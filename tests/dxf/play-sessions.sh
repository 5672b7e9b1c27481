#!/bin/bash
# play-sessions.sh <ryn-host> <source-dir> <out-dir>
# Plays every example session (the input-mode pair as two runs in a row with one
# --registry file), every end-to-end session and every session of tests/pictures (numbers
# no picture can draw, the fifty-point row) with the native ryn-host, and leaves
# out-dir/NAME.journal and out-dir/NAME.dxf for the checks of this folder.
set -uo pipefail
host=$1
source=$2
out=$3
rm -rf "$out"
mkdir -p "$out"

failed=0
play() {  # play <name> <session> [option...]
    local name=$1 session=$2
    shift 2
    if ! "$host" "$session" --journal "$out/$name.journal" --dxf "$out/$name.dxf" "$@" >"$out/$name.out" 2>&1; then
        echo "$name: ryn-host failed on $session"
        cat "$out/$name.out"
        failed=1
    fi
}

for session in "$source"/examples/*.session; do
    name=$(basename "$session" .session)
    [[ $name == input-mode-run[12] ]] && continue
    play "example-$name" "$session"
done
for run in 1 2; do
    play "example-input-mode-run$run" "$source/examples/input-mode-run$run.session" --registry "$out/input-mode.reg"
done
for session in "$source"/tests/e2e/*.session; do
    play "e2e-$(basename "$session" .session)" "$session"
done
for session in "$source"/tests/pictures/*.session; do
    play "pictures-$(basename "$session" .session)" "$session"
done

((failed)) && exit 1
echo "$(ls "$out"/*.dxf | wc -l) sessions played into $out"
