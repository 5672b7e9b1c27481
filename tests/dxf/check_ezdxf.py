"""The DXF files of the sessions as ezdxf (a reader we did not write) sees them:
each read strictly, its audit without a single error or fix, every handle used
once, and each DIMENSION, through ezdxf's object model, what the session's journal
says: type, X flag, points 10, 13 and 14, layer, and a block of its own that holds
the leader (LINE) and the value (TEXT). A file written with a drawing loaded is that
drawing with the dimensions merged into it, and the merge checker judges it against the
drawing (merge/check_merge.py: ezdxf, the bytes, the handles, our reader).

    check_ezdxf.py DIR DXF-DUMP   every DIR/NAME.dxf against DIR/NAME.journal (and the
                                  drawing DIR/NAME.drawing names, when there is one;
                                  DXF-DUMP is our reader's, for the merge checker)
"""

import io
import os
import sys
from collections import Counter
from typing import List

import ezdxf
from ezdxf.lldxf.tagger import ascii_tags_loader

import journal_drawing

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "merge"))
import check_merge  # noqa: E402

ORDINATE = 6
BLOCK_OF_ITS_OWN = 32
X_ORDINATE = 64


def duplicate_handles(path: str) -> List[str]:
    """Handles (groups 5 and 105) used more than once, from the file's own tags."""
    # Handles are ASCII; Latin-1 takes any byte of whatever code page the texts are in.
    with open(path, encoding="latin-1") as dxf:
        tags = list(ascii_tags_loader(io.StringIO(dxf.read())))
    seen = Counter()
    section = None
    for index, tag in enumerate(tags):
        if tag.code == 0 and tag.value == "SECTION" and index + 1 < len(tags):
            section = tags[index + 1].value
        elif tag.code in (5, 105) and section != "HEADER":  # $HANDSEED is a 5 group too
            seen[tag.value] += 1
    return [f"[handle] handle {handle} is used {count} times" for handle, count in seen.items() if count > 1]


def _point(vector) -> tuple:
    return (vector.x, vector.y)


def check_merged(drawing: str, dxf_path: str, journal_path: str, dump: str) -> List[str]:
    """The drawing with the session's dimensions merged into it, as the merge checker
    judges it; the dimensions against the journal there too."""
    journal = check_merge.expected_dimensions(journal_path)
    verdict = check_merge.check(drawing, dxf_path, journal, len(journal), dump)
    if not verdict.problems:
        print(f"{os.path.basename(dxf_path)}: {len(journal)} DIMENSION(s) as in the journal merged into "
              f"{os.path.basename(drawing)}, nothing else changed")
    return verdict.problems


def check_file(dxf_path: str, journal_path: str, dump: str = "") -> List[str]:
    """What is wrong with the file, each line tagged with the kind of problem."""
    drawing = os.path.splitext(dxf_path)[0] + ".drawing"
    if os.path.exists(drawing):
        with open(drawing, encoding="utf-8") as named:
            return check_merged(named.read().strip(), dxf_path, journal_path, dump)
    try:
        doc = ezdxf.readfile(dxf_path)
    except (OSError, ezdxf.DXFError) as error:
        return [f"[read] ezdxf cannot read it: {error}"]
    problems = duplicate_handles(dxf_path)
    if doc.dxfversion != "AC1015":
        problems.append(f"[header] release {doc.dxfversion}, not AC1015 (R2000)")

    found = Counter()
    for dimension in doc.modelspace().query("DIMENSION"):
        handle = dimension.dxf.handle
        flags = dimension.dxf.dimtype
        name = dimension.dxf.get("geometry")
        block = doc.blocks.get(name) if name else None
        texts = []
        if block is None:
            problems.append(f"[block] DIMENSION #{handle}: its block {name!r} does not exist")
        else:
            kinds = Counter(entity.dxftype() for entity in block)
            if kinds["LINE"] < 1 or kinds["TEXT"] < 1:
                problems.append(f"[block] DIMENSION #{handle}: its block {name} holds {dict(kinds)}, "
                                "not a LINE and a TEXT")
            texts = [entity.dxf.text for entity in block.query("TEXT")]
        if dimension.dimtype != ORDINATE or not flags & BLOCK_OF_ITS_OWN:
            problems.append(f"[dimension] DIMENSION #{handle}: group 70 is {flags}, not an ordinate "
                            "dimension (6) with a block of its own (32)")
        found[(bool(flags & X_ORDINATE), _point(dimension.dxf.defpoint), _point(dimension.dxf.defpoint2),
               _point(dimension.dxf.defpoint3), dimension.dxf.layer, tuple(texts))] += 1

    expected = Counter()
    for dimension in journal_drawing.finished_dimensions(journal_path):
        entity = journal_drawing.expected_dimension(dimension)
        if entity is not None:
            expected[(entity.x_axis, entity.origin, entity.measured, entity.leader_end, entity.layer,
                      (entity.text,))] += 1
    description = "(X flag, 10, 13, 14, layer, block texts)"
    for key in sorted(expected - found, key=repr):
        problems.append(f"[journal] no DIMENSION {description} = {key}, which the journal has")
    for key in sorted(found - expected, key=repr):
        problems.append(f"[journal] a DIMENSION {description} = {key} that the journal does not have")

    auditor = doc.audit()  # last: it repairs the document it audits
    problems += [f"[audit] error {error.code}: {error.message}" for error in auditor.errors]
    problems += [f"[audit] fix {fix.code}: {fix.message}" for fix in auditor.fixes]
    if not problems:
        print(f"{os.path.basename(dxf_path)}: {sum(found.values())} DIMENSION(s) as in the journal, audit clean")
    return problems


def main(arguments: List[str]) -> int:
    if len(arguments) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    directory, dump = arguments
    names = sorted(name[:-4] for name in os.listdir(directory) if name.endswith(".dxf"))
    if not names:
        print(f"no DXF files in {directory}")
        return 1
    failed = False
    for name in names:
        problems = check_file(os.path.join(directory, name + ".dxf"), os.path.join(directory, name + ".journal"),
                              dump)
        for problem in problems:
            print(f"{name}.dxf: {problem}")
        failed = failed or bool(problems)
    print(f"{len(names)} DXF file(s) checked with ezdxf {ezdxf.__version__}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
