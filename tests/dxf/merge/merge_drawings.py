#!/usr/bin/python3
"""Merges the session into each drawing with ryn-host and judges every output with
check_merge.py, side by side (one ezdxf process per job):

    merge_drawings.py --host RYN-HOST --dump DXF-DUMP --session SESSION --work DIR
                      [--jobs N] [--every N] [--quiet] [--skip-missing] DRAWING-OR-FOLDER...

Every DXF below a folder is taken, in sorted order; --every N takes the first, the N+1st,
... of them (a fixed sample). WORK/NAME.dxf, .journal and .out are each run's files.
A run ryn-host refuses (exit 2, nothing written) is a failure of its own, "[refused]";
so is any other exit but 4 (the session did not do all it asked, as on a drawing without
circles: its outputs are written and judged), "[host]". Prints each failure with its criteria, then a summary
by criterion; exit 1 when any failed. With --skip-missing a folder that is not there
(Debian's librecad-data not installed) skips the run: exit 77.
"""

import argparse
import multiprocessing
import os
import pathlib
import subprocess
import sys
from collections import Counter
from typing import List, Tuple

import check_merge


def drawings_of(paths: List[str], every: int) -> List[pathlib.Path]:
    found = []
    for path in map(pathlib.Path, paths):
        if path.is_dir():
            files = sorted(p for p in path.rglob("*") if p.is_file() and p.suffix.lower() == ".dxf")
            found += files[::every]
        elif path.is_file():
            found.append(path)
        else:
            raise SystemExit(f"no file or folder {path}")
    return list(dict.fromkeys(found))  # once each, where a file is also in a folder given


def run_name(drawing: pathlib.Path, roots: List[pathlib.Path]) -> str:
    for root in roots:
        if root.is_dir() and root in drawing.parents:
            relative = drawing.relative_to(root)
            return f"{root.name}--" + "--".join(relative.with_suffix("").parts)
    return drawing.stem


def merge_and_check(job: Tuple[str, str, dict]) -> Tuple[str, check_merge.Verdict]:
    drawing, name, options = job
    work = pathlib.Path(options["work"])
    out, journal, messages = (work / f"{name}{suffix}" for suffix in (".dxf", ".journal", ".out"))
    for path in (out, journal):
        if path.exists():
            path.unlink()
    verdict = check_merge.Verdict()
    with open(messages, "wb") as stream:
        result = subprocess.run([options["host"], options["session"], "--drawing", drawing, "--dxf", str(out),
                                 "--journal", str(journal)], stdout=stream, stderr=subprocess.STDOUT,
                                timeout=300, check=False)
    said = messages.read_text(encoding="utf-8", errors="replace").strip().splitlines()
    if result.returncode == 4:
        # Incomplete (no circle to pick, say): the outputs are written all the same.
        verdict.notes.append(f"ryn-host exited with 4: {said[-1] if said else ''}")
    elif result.returncode != 0:
        tag = "[refused]" if result.returncode == 2 else "[host]"
        reason = next((line for line in said if "warning" not in line), said[-1] if said else "")
        verdict.fail(f"{tag} ryn-host exited with {result.returncode}: {reason}")
        if out.exists():
            verdict.fail(f"{tag} and it wrote {out.name} all the same")
        return name, verdict
    if not out.exists():
        verdict.fail("[host] ryn-host exited with 0 and wrote no DXF file")
        return name, verdict
    dimensions = check_merge.expected_dimensions(str(journal))
    try:
        judged = check_merge.check(drawing, str(out), dimensions, len(dimensions), options["dump"])
        judged.notes = verdict.notes + judged.notes
        return name, judged
    except Exception as error:  # one file's fault must not hide the others'
        verdict.fail(f"[checker] {type(error).__name__}: {error}")
        return name, verdict


def main(arguments: List[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--session", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--every", type=int, default=1)
    parser.add_argument("--quiet", action="store_true", help="no notes, and passes not listed")
    parser.add_argument("--skip-missing", action="store_true")
    parser.add_argument("paths", nargs="+")
    options = parser.parse_args(arguments)
    missing = [p for p in options.paths if not os.path.exists(p)]
    if missing and options.skip_missing:
        print(f"skipped: no {' '.join(missing)} (Debian's librecad-data: scripts/requirements.sh installs it)")
        return 77
    roots = [pathlib.Path(p) for p in options.paths]
    drawings = drawings_of(options.paths, options.every)
    if not drawings:
        print(f"no DXF file in {' '.join(options.paths)}")
        return 1
    os.makedirs(options.work, exist_ok=True)
    shared = {"host": options.host, "dump": options.dump, "session": options.session, "work": options.work}
    jobs = [(str(d), run_name(d, roots), shared) for d in drawings]
    failed, by_criterion = 0, Counter()
    with multiprocessing.Pool(max(1, min(options.jobs, len(jobs)))) as pool:
        for name, verdict in pool.imap(merge_and_check, jobs, chunksize=1):
            if verdict.problems:
                failed += 1
                by_criterion.update(check_merge.criteria(verdict))
            if verdict.problems or not options.quiet:
                print(check_merge.report(name, verdict, notes=not options.quiet), flush=True)
    print(f"{len(jobs) - failed} passed, {failed} failed" +
          (": " + ", ".join(f"{criterion} {count}" for criterion, count in sorted(by_criterion.items()))
           if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
