#!/usr/bin/python3
"""The checker judged on merges made by hand: one ordinate DIMENSION with its block, its
BLOCK_RECORD and a layer "3" inserted into an R2000 drawing as the merge should insert
them (the counts of both tables grown by one, $HANDSEED and the extents set) must pass;
the same merge with one fault each must fail on the criterion named:

- a changed byte elsewhere (a hole's radius)            [diff]
- a lost entity (a hole taken out)                      [entities], [diff]
- a duplicate handle (the DIMENSION takes a hole's)     [handles]
- a table's count not grown                             [diff]
- LF lines inserted into a CR LF file                   [diff]
- $HANDSEED left where it was                           [handles]
- an entity inserted into an existing block             [diff]
- the DIMENSION owned by its block's record             [handles]

    checker_selftest.py DXF-DUMP DRAWING...   (R2000 drawings with circles, by ezdxf)
"""

import os
import sys
import tempfile
from typing import Callable, Dict, List, Tuple

import check_merge
from dxf_groups import DxfObject, handles, header_values, objects_of


def _end(objects: List[DxfObject]) -> bytes:
    return b"\r\n" if objects[0].groups[0].code_line.endswith(b"\r\n") else b"\n"


def _encode(groups: List[Tuple[int, str]], end: bytes) -> bytes:
    return b"".join(f"{code:>3}".encode() + end + value.encode("ascii") + end for code, value in groups)


def _index(objects: List[DxfObject], test: Callable[[DxfObject], bool]) -> int:
    return next(i for i, obj in enumerate(objects) if test(obj))


def hand_merge(data: bytes, faults: Dict[str, bool]) -> bytes:
    objects = objects_of(data)
    end = b"\n" if faults.get("lf") else _end(objects)
    top = max(int(h, 16) for h in handles(objects))
    seed = int(header_values(objects)[b"$HANDSEED"][0].value, 16)
    record, layer, block, line, text, endblk, dimension = (f"{n:X}" for n in range(max(top, seed) + 1,
                                                                                   max(top, seed) + 8))
    if faults.get("duplicate"):
        dimension = next(obj.handle for obj in objects if obj.type == b"CIRCLE")
    head = {obj.table: obj for obj in objects if obj.type == b"TABLE"}
    model = next(obj for obj in objects if obj.type == b"BLOCK_RECORD" and
                 obj.first(b"2").value.lower() == b"*model_space").handle
    name = "*D900"
    inserts = {
        "BLOCK_RECORD": [(0, "BLOCK_RECORD"), (5, record), (330, head[b"BLOCK_RECORD"].handle),
                         (100, "AcDbSymbolTableRecord"), (100, "AcDbBlockTableRecord"), (2, name)],
        "LAYER": [(0, "LAYER"), (5, layer), (330, head[b"LAYER"].handle), (100, "AcDbSymbolTableRecord"),
                  (100, "AcDbLayerTableRecord"), (2, "3"), (70, "0"), (62, "7"), (6, "Continuous")],
        "BLOCKS": [(0, "BLOCK"), (5, block), (330, record), (100, "AcDbEntity"), (8, "0"), (100, "AcDbBlockBegin"),
                   (2, name), (70, "1"), (10, "0.0"), (20, "0.0"), (30, "0.0"), (3, name), (1, ""),
                   (0, "LINE"), (5, line), (330, record), (100, "AcDbEntity"), (8, "3"), (100, "AcDbLine"),
                   (10, "15.0"), (20, "20.0"), (30, "0.0"), (11, "15.0"), (21, "-30.0"), (31, "0.0"),
                   (0, "TEXT"), (5, text), (330, record), (100, "AcDbEntity"), (8, "3"), (100, "AcDbText"),
                   (10, "14.0"), (20, "-33.0"), (30, "0.0"), (40, "2.5"), (1, "15"), (100, "AcDbText"),
                   (0, "ENDBLK"), (5, endblk), (330, record), (100, "AcDbEntity"), (8, "0"), (100, "AcDbBlockEnd")],
        "ENTITIES": [(0, "DIMENSION"), (5, dimension), (330, record if faults.get("owner") else model), (100, "AcDbEntity"), (8, "3"),
                     (100, "AcDbDimension"), (2, name), (10, "0.0"), (20, "0.0"), (30, "0.0"), (11, "15.0"),
                     (21, "-33.0"), (31, "0.0"), (70, "102"), (3, "Standard"), (100, "AcDbOrdinateDimension"),
                     (13, "15.0"), (23, "20.0"), (33, "0.0"), (14, "15.0"), (24, "-30.0"), (34, "0.0")],
    }
    pieces: List[bytes] = []
    for obj in objects:
        raw = obj.raw
        if obj.type == b"ENDTAB" and obj.table in (b"BLOCK_RECORD", b"LAYER"):
            pieces.append(_encode(inserts[obj.table.decode()], end))
        elif obj.type == b"ENDSEC" and obj.section in (b"BLOCKS", b"ENTITIES"):
            pieces.append(_encode(inserts[obj.section.decode()], end))
        elif obj.type == b"TABLE" and obj.table in (b"BLOCK_RECORD", b"LAYER") and not faults.get("count"):
            count = obj.first(b"70")
            raw = raw.replace(count.raw, count.code_line + str(int(count.value) + 1).encode() + end, 1)
        elif obj.type == b"SECTION" and obj.section == b"HEADER":
            raw = _header(obj, "1" if faults.get("seed") else f"{int(dimension, 16) + 1:X}", end)
        elif obj.type == b"CIRCLE" and faults.get("byte") and not faults.get("done-byte"):
            radius = obj.first(b"40")
            raw = raw.replace(radius.raw, radius.code_line + radius.value[:-1] + b"7" + end, 1)
            faults["done-byte"] = True
        elif obj.type == b"CIRCLE" and faults.get("lost") and not faults.get("done-lost"):
            faults["done-lost"] = True
            continue
        elif obj.type == b"ENDBLK" and faults.get("into-block") and not faults.get("done-into"):
            owner = obj.first(b"330").value.decode()
            pieces.append(_encode([(0, "POINT"), (5, f"{int(dimension, 16) + 1:X}"), (330, owner),
                                   (100, "AcDbEntity"), (8, "0"), (100, "AcDbPoint"), (10, "1.0"), (20, "1.0"),
                                   (30, "0.0")], end))
            faults["done-into"] = True
        pieces.append(raw)
    return b"".join(pieces)


def _header(header: DxfObject, seed: str, end: bytes) -> bytes:
    """The header with $HANDSEED set, and extents that take in the dimension's points."""
    out, variable = [], None
    for group in header.groups:
        if group.code == b"9":
            variable = group.value.strip()
        raw = group.raw
        if variable == b"$HANDSEED" and group.code == b"5":
            raw = group.code_line + seed.encode() + end
        elif variable in (b"$EXTMIN", b"$EXTMAX") and group.code in (b"10", b"20"):
            low = variable == b"$EXTMIN"
            value = {b"10": (-1.0 if low else 200.0), b"20": (-40.0 if low else 100.0)}[group.code]
            raw = group.code_line + repr(value).encode() + end
        out.append(raw)
    return b"".join(out)


CASES = [
    ("correct", {}, []),
    ("changed byte", {"byte": True}, ["[diff]"]),
    ("lost entity", {"lost": True}, ["[entities]", "[diff]"]),
    ("duplicate handle", {"duplicate": True}, ["[handles]"]),
    ("count not grown", {"count": True}, ["[diff]"]),
    ("LF into CR LF", {"lf": True}, ["[diff]"]),
    ("seed not raised", {"seed": True}, ["[handles]"]),
    ("into an existing block", {"into-block": True}, ["[diff]"]),
    ("owned by its block", {"owner": True}, ["[handles]"]),
]


def main(arguments: List[str]) -> int:
    if len(arguments) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    dump, drawings = arguments[0], arguments[1:]
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        for drawing in drawings:
            with open(drawing, "rb") as dxf:
                data = dxf.read()
            crlf = data.count(b"\r\n") * 2 > data.count(b"\n")
            for name, faults, expected in CASES:
                if name == "LF into CR LF" and not crlf:
                    continue
                out = os.path.join(work, "out.dxf")
                with open(out, "wb") as dxf:
                    dxf.write(hand_merge(data, dict(faults)))
                verdict = check_merge.check(drawing, out, None, 1, dump)
                found = check_merge.criteria(verdict)
                good = found == [] if not expected else all(c in found for c in expected)
                print(f"{'ok' if good else 'WRONG'}: {os.path.basename(drawing)}, {name}: "
                      f"{'flagged ' + ' '.join(found) if found else 'passed'}"
                      f"{'' if good else ', expected ' + (' '.join(expected) or 'a pass')}")
                if not good:
                    failed += 1
                    print(check_merge.report(name, verdict))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
