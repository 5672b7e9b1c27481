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
#   - the merge of 50 new ordinate dimensions into the drawing's own file (what --dxf
#     writes with the drawing loaded), build/bench/bin/om_dxf_merge_benchmark: from the
#     file's bytes and the finished scene to the merged file's bytes, against our reader
#     reading the file, the best of RUNS runs of each;
# the counts of both readers compared, then the ratios and a verdict line against the targets:
# at least 20 times faster than ezdxf, within 10 times the fread, and the merge within
# twice the reading.
#   scripts/benchmark-dxf.sh [--runs N] [--ezdxf-runs N] [--build-dir DIR]
# DIR (default build/bench) is the bench preset's build tree; the drawing is made in DIR/dxf.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs=5
ezdxf_runs=2
build=build/bench
usage() {
    echo "usage: scripts/benchmark-dxf.sh [--runs 1..100] [--ezdxf-runs 1..10] [--build-dir DIR]" >&2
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
    --build-dir)
        (($# >= 2)) && [[ -n $2 ]] || usage
        build=$2
        shift 2
        ;;
    *) usage ;;
    esac
done

python=/usr/bin/python3 # Debian's, the one python3-ezdxf is for
work=$PWD/$build/dxf
drawing=$work/large.dxf
mkdir -p "$work"

log=$work/build.log
if ! { cmake --preset bench -B "$build" &&
    cmake --build "$build" --target om_dxf_read_benchmark om_dxf_merge_benchmark; } >"$log" 2>&1; then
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
"$build/bin/om_dxf_read_benchmark" "$drawing" "$runs" | tee "$work/ours.txt"
echo "=== the merge of 50 dimensions into it and our reader, best of $runs"
"$build/bin/om_dxf_merge_benchmark" "$drawing" "$runs" | tee "$work/merge.txt"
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
    "$(value bytes "$work/ours.txt")" "$(value merge "$work/merge.txt")" "$(value reader "$work/merge.txt")" \
    <<'EOF' | tee "$work/verdict.txt"
import sys
reader, fread, ezdxf, readfile, size, merge, merge_reader = (float(a) for a in sys.argv[1:])
faster, to_fread = ezdxf / reader, reader / fread
print(f"our reader {reader:.3f} s ({size / reader / 1e6:.0f} MB/s), fread {fread:.4f} s, ezdxf {ezdxf:.2f} s "
      f"(its readfile alone {readfile:.2f} s)")
print(f"ezdxf / ours {faster:.1f} (readfile alone / ours {readfile / reader:.1f}), ours / fread {to_fread:.1f}")
merge_ratio = merge / merge_reader
print(f"merge {merge:.3f} s, our reader beside it {merge_reader:.3f} s: merge / reading {merge_ratio:.2f}")
met = faster >= 20 and to_fread <= 10 and merge_ratio <= 2
print(f"Verdict: {'within target' if met else 'beyond target'}: our reader reads the 50 MB drawing {faster:.0f} times "
      f"faster than ezdxf (target: at least 20) in {to_fread:.1f} times one fread of it (target: at most 10); "
      f"merging dimensions into it takes {merge_ratio:.2f} times reading it (target: at most 2)")
EOF
