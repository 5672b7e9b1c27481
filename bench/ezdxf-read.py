#!/usr/bin/python3
"""The ezdxf side of the DXF reading benchmark (scripts/benchmark-dxf.sh): the best of
RUNS runs of ezdxf.readfile (strict, as ezdxf reads by default) and one pass over the
model space in which every INSERT is expanded into its block's entities as ezdxf
places them (virtual_entities, nested inserts recursively, each cell of an array by
multi_insert), so that ezdxf ends with what our reader gives: the drawing's entities
in model space coordinates. Prints "ezdxf SECONDS" (both), "ezdxf-readfile SECONDS"
(the readfile alone, the best of its runs) and the counts by type.
Usage: bench/ezdxf-read.py FILE.dxf [RUNS]
"""
import collections
import sys
import time

import ezdxf


def expanded(entities, counts):
    for entity in entities:
        if entity.dxftype() == "INSERT":
            for cell in entity.multi_insert():
                expanded(cell.virtual_entities(), counts)
        else:
            counts[entity.dxftype()] += 1


def main():
    path = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    best = best_readfile = None
    for _ in range(runs):
        start = time.perf_counter()
        doc = ezdxf.readfile(path)
        read = time.perf_counter() - start
        counts = collections.Counter()
        expanded(doc.modelspace(), counts)
        seconds = time.perf_counter() - start
        best = seconds if best is None else min(best, seconds)
        best_readfile = read if best_readfile is None else min(best_readfile, read)
        del doc
    print(f"ezdxf {best:.6f}")
    print(f"ezdxf-readfile {best_readfile:.6f}")
    for kind, count in sorted(counts.items()):
        print(f"count {kind} {count}")


if __name__ == "__main__":
    main()
