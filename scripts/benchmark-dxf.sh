#!/usr/bin/env bash
# How fast our DXF reader reads a large drawing (docs/performance.md), in one run:
# the drawing made by bench/make-large-drawing.py with ezdxf (about 50 MB: lines,
# LWPOLYLINEs, 100,000 circles in nested inserts) into build/bench/dxf/, then
#   - our reader, build/bench/bin/om_dxf_read_benchmark (preset bench, -O2): the file
#     read, parsed and every insert expanded, the best of RUNS runs;
#   - one fread of the whole file into memory, the best of RUNS runs, taking turns
#     with the reader;
#   - ezdxf (bench/ezdxf-read.py): readfile and the model space with every insert
#     expanded into its virtual entities, the best of EZDXF_RUNS runs;
# the counts of both readers compared, then the ratios and a verdict line against the target:
# at least 20 times faster than ezdxf, and within 10 times the fread.
#   scripts/benchmark-dxf.sh [--runs N] [--ezdxf-runs N]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs=5
ezdxf_runs=2
usage() {
    echo "usage: scripts/benchmark-dxf.sh [--runs 1..100] [--ezdxf-runs 1..10]" >&2
    exit 2
}
while (($#)); do
    case $1 in
    --runs)
        (($# >= 2)) && [[ $2 =~ ^[1-9][0-9]?$|^100$ ]] || usage
        runs=$2
        shift 2
        ;;
    --ezdxf-runs)
        (($# >= 2)) && [[ $2 =~ ^([1-9]|10)$ ]] || usage
        ezdxf_runs=$2
        shift 2
        ;;
    *) usage ;;
    esac
done

python=/usr/bin/python3 # Debian's, the one python3-ezdxf is for
work=$PWD/build/bench/dxf
drawing=$work/large.dxf
mkdir -p "$work"

log=$work/build.log
if ! { cmake --preset bench && cmake --build --preset bench --target om_dxf_read_benchmark; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "benchmark-dxf.sh: the bench build failed (log: $log)" >&2
    exit 1
fi
if [[ ! -s $drawing || bench/make-large-drawing.py -nt $drawing ]]; then
    echo "=== making $drawing with ezdxf"
    "$python" bench/make-large-drawing.py "$drawing.part"
    mv "$drawing.part" "$drawing"
fi

echo "=== commit $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- 2>/dev/null || echo ' (with changes)');" \
    "$(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores; load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "=== our reader and fread, best of $runs"
build/bench/bin/om_dxf_read_benchmark "$drawing" "$runs" | tee "$work/ours.txt"
echo "=== ezdxf $("$python" -c 'import ezdxf; print(ezdxf.__version__)'), best of $ezdxf_runs"
PYTHONDONTWRITEBYTECODE=1 "$python" bench/ezdxf-read.py "$drawing" "$ezdxf_runs" | tee "$work/ezdxf.txt"
echo "=== load after: $(cut -d' ' -f1-3 /proc/loadavg)"

value() { sed -n "s/^$1 //p" "$2"; }
# Both readers must have read the same drawing.
for kind in line:LINE circle:CIRCLE polyline:LWPOLYLINE; do
    ours=$(value "count ${kind%%:*}" "$work/ours.txt")
    theirs=$(value "count ${kind##*:}" "$work/ezdxf.txt")
    if [[ $ours != "$theirs" ]]; then
        echo "benchmark-dxf.sh: the readers disagree: ${ours:-no} ${kind%%:*}s read by ours, ${theirs:-no} by ezdxf" >&2
        exit 1
    fi
done

"$python" - "$(value reader "$work/ours.txt")" "$(value fread "$work/ours.txt")" \
    "$(value ezdxf "$work/ezdxf.txt")" "$(value ezdxf-readfile "$work/ezdxf.txt")" \
    "$(value bytes "$work/ours.txt")" <<'EOF' | tee "$work/verdict.txt"
import sys
reader, fread, ezdxf, readfile, size = (float(a) for a in sys.argv[1:])
faster, to_fread = ezdxf / reader, reader / fread
print(f"our reader {reader:.3f} s ({size / reader / 1e6:.0f} MB/s), fread {fread:.4f} s, ezdxf {ezdxf:.2f} s "
      f"(its readfile alone {readfile:.2f} s)")
print(f"ezdxf / ours {faster:.1f} (readfile alone / ours {readfile / reader:.1f}), ours / fread {to_fread:.1f}")
met = faster >= 20 and to_fread <= 10
print(f"Verdict: {'within target' if met else 'beyond target'}: our reader reads the 50 MB drawing {faster:.0f} times "
      f"faster than ezdxf (target: at least 20) in {to_fread:.1f} times one fread of it (target: at most 10)")
EOF
