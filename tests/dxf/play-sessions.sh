#!/bin/bash
# play-sessions.sh <ryn-host> <source-dir> <out-dir> [<drawings-dir> [<librecad-dir>]]
# Plays every example session (the input-mode pair as two runs in a row with one
# --registry file), every end-to-end session and every session of tests/pictures (numbers
# no picture can draw, the fifty-point row) with the native ryn-host, and leaves
# out-dir/NAME.journal and out-dir/NAME.dxf for the checks of this folder. With a
# drawing loaded, out-dir/NAME.drawing names it. Then whole-part.session on every drawing
# of drawings-dir (make_write_back_drawings.py) and on a handful of librecad-data's
# (read where Debian installs it; what is made of them stays in out-dir).
set -uo pipefail
host=$1
source=$2
out=$3
drawings=${4:-}
librecad=${5:-}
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

# The file a session's "drawing FILE" line names, beside the session.
drawing_of() {
    local file
    file=$(awk '$1 == "drawing" { print $2; exit }' "$1")
    [[ -n $file ]] && echo "$(cd "$(dirname "$1")" && pwd)/$file"
}

for session in "$source"/examples/*.session; do
    name=$(basename "$session" .session)
    [[ $name == input-mode-run[12] ]] && continue
    play "example-$name" "$session"
    drawing=$(drawing_of "$session") && echo "$drawing" >"$out/example-$name.drawing"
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

whole_part() {  # whole_part <name> <drawing>
    play "$1" "$source/tests/dxf/whole-part.session" --drawing "$2"
    echo "$2" >"$out/$1.drawing"
}
if [[ -n $drawings ]]; then
    for drawing in "$drawings"/*.dxf; do
        whole_part "drawing-$(basename "$drawing" .dxf)" "$drawing"
    done
fi
if [[ -n $librecad ]]; then
    for part in misc/a3 power_station/ed84 elektro/electro-vacuum-iso/Valve-ECL86 plan/vegetation/v21 \
        kinetics/kin124; do
        whole_part "librecad-$(basename "$part")" "$librecad/library/$part.dxf"
    done
fi

((failed)) && exit 1
echo "$(ls "$out"/*.dxf | wc -l) sessions played into $out"
