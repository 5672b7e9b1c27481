"""A DXF file broken on purpose, made from a good one, must be rejected by the ezdxf
check (check_ezdxf.py), and for the reason it was broken for: so that the check is
seen to bite.

    reject_broken.py missing-block GOOD.dxf JOURNAL WORK      the first dimension's block
                                                              (BLOCK and BLOCK_RECORD) taken out
    reject_broken.py duplicate-handle GOOD.dxf JOURNAL WORK   the second LINE of the ENTITIES
                                                              section given the first one's handle
"""

import io
import os
import sys
from typing import List

from ezdxf.lldxf.tagger import ascii_tags_loader
from ezdxf.lldxf.types import DXFTag

import check_ezdxf


def read_tags(path: str) -> List[DXFTag]:
    with open(path, encoding="cp1252") as dxf:
        return list(ascii_tags_loader(io.StringIO(dxf.read())))


def write_tags(tags: List[DXFTag], path: str) -> None:
    with open(path, "w", encoding="cp1252", newline="\n") as dxf:
        dxf.write("".join(f"{tag.code:>3}\n{tag.value}\n" for tag in tags))


def record_end(tags: List[DXFTag], start: int) -> int:
    """The index of the next 0 group after the one at start."""
    end = start + 1
    while end < len(tags) and tags[end].code != 0:
        end += 1
    return end


def without_first_dimension_block(tags: List[DXFTag]) -> List[DXFTag]:
    start = tags.index(DXFTag(0, "DIMENSION"))
    name = next(tag.value for tag in tags[start:record_end(tags, start)] if tag.code == 2)
    broken, index = [], 0
    while index < len(tags):
        tag = tags[index]
        end = record_end(tags, index)
        if tag.code == 0 and tag.value in ("BLOCK", "BLOCK_RECORD") and (2, name) in tags[index:end]:
            if tag.value == "BLOCK":  # up to and with its ENDBLK
                while tags[end] != (0, "ENDBLK"):
                    end += 1
                end = record_end(tags, end)
            index = end
            continue
        broken.append(tag)
        index += 1
    return broken


def with_a_handle_used_twice(tags: List[DXFTag]) -> List[DXFTag]:
    broken = list(tags)
    in_entities = False
    lines = []
    for index, tag in enumerate(tags):
        if tag == (2, "ENTITIES") and tags[index - 1] == (0, "SECTION"):
            in_entities = True
        elif tag == (0, "ENDSEC"):
            in_entities = False
        elif in_entities and tag == (0, "LINE"):
            lines.append(index + 1)  # its handle follows
    first, second = lines[0], lines[1]
    assert tags[first].code == 5 and tags[second].code == 5
    broken[second] = DXFTag(5, tags[first].value)
    return broken


KINDS = {
    "missing-block": (without_first_dimension_block, ["[block]"]),
    "duplicate-handle": (with_a_handle_used_twice, ["[handle]", "[audit]"]),
}


def main(arguments: List[str]) -> int:
    if len(arguments) != 4 or arguments[0] not in KINDS:
        print(__doc__, file=sys.stderr)
        return 2
    kind, good, journal, work = arguments
    good_problems = check_ezdxf.check_file(good, journal)
    if good_problems:
        print("the good file is not clean, so it proves nothing:", *good_problems, sep="\n  ")
        return 1
    breaker, reasons = KINDS[kind]
    os.makedirs(work, exist_ok=True)
    broken = os.path.join(work, f"{kind}.dxf")
    write_tags(breaker(read_tags(good)), broken)
    problems = check_ezdxf.check_file(broken, journal)
    print(f"the check on {broken}:", *problems, sep="\n  ")
    missing = [reason for reason in reasons if not any(problem.startswith(reason) for problem in problems)]
    if missing:
        print(f"the check did not reject it for {', '.join(missing)}")
        return 1
    print(f"rejected for {', '.join(reasons)}, as it must be")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
