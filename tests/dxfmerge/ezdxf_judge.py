"""ezdxf_judge.py DIR: for each NAME.in.dxf and NAME.out.dxf in DIR (a file and our merge
of new dimensions into it), ezdxf must read the output as it reads the input (strictly
where the input reads strictly), its audit must find nothing it does not find in the
input, every entity and table entry of the input must be there with the same handle,
type, layer and owner, and the output must hold two more ordinate DIMENSIONs, each with
its block holding a LINE and a TEXT. Handles are compared only where the input file
holds them itself: ezdxf gives objects of its own to a file that lacks them."""
import collections
import pathlib
import re
import sys

import ezdxf
from ezdxf import recover


def load(path, strict):
    if strict:
        return ezdxf.readfile(path)
    doc, auditor = recover.readfile(path)
    return doc


def reads_strictly(path):
    try:
        ezdxf.readfile(path)
        return True
    except Exception:
        return False


def audit_codes(doc):
    auditor = doc.audit()
    return collections.Counter(e.code for e in auditor.errors) + collections.Counter(f.code for f in auditor.fixes)


def own_handles(path):
    """The handles the file itself holds: group 5, and 105 of a DIMSTYLE."""
    lines = pathlib.Path(path).read_bytes().splitlines()
    handles = set()
    section = None
    for code, value in zip(lines[0::2], lines[1::2]):
        code = code.strip()
        if code == b"2" and section == b"?":
            section = value.strip()
        elif code == b"0" and value.strip() == b"SECTION":
            section = b"?"
        if section != b"HEADER" and code in (b"5", b"105"):
            try:
                handles.add(int(value.strip(), 16))
            except ValueError:
                pass
    return handles


def described(entity, handles):
    """Its type, layer and owner; an owner ezdxf made itself (an R12 file has no block
    records) does not count."""
    dxf = entity.dxf
    value = lambda name: dxf.get(name) if dxf.is_supported(name) else None
    owner = value("owner")
    own = owner is not None and int(owner, 16) in handles
    return (entity.dxftype(), value("layer"), owner if own else None)


def judge(stem):
    source, merged = f"{stem}.in.dxf", f"{stem}.out.dxf"
    strict = reads_strictly(source)
    failures = []
    try:
        before = load(source, strict)
        after = load(merged, strict)
    except Exception as error:
        return [f"the output does not read as the input does: {error}"]
    new = audit_codes(after) - audit_codes(before)
    if new:
        failures.append(f"the audit finds what it did not find in the input: {dict(new)}")
    handles = own_handles(source)
    for handle in sorted(handles):
        key = f"{handle:X}"
        old = before.entitydb.get(key)
        now = after.entitydb.get(key)
        if old is None:
            continue
        if now is None or described(old, handles) != described(now, handles):
            became = described(now, handles) if now else "nothing"
            failures.append(f"{old.dxftype()} {key}: {described(old, handles)} became {became}")
    counts = lambda doc: collections.Counter(e.dxftype() for e in doc.modelspace())
    added = counts(after) - counts(before)
    if counts(before) - counts(after):
        failures.append(f"entities of the model space are gone: {dict(counts(before) - counts(after))}")
    if added.get("DIMENSION", 0) != 2:
        failures.append(f"the model space gained {dict(added)}, not two DIMENSIONs")
    for dimension in after.modelspace().query("DIMENSION"):
        block = after.blocks.get(dimension.dxf.geometry)
        kinds = sorted(e.dxftype() for e in block) if block is not None else None
        if kinds != ["LINE", "TEXT"]:
            failures.append(f"the DIMENSION's block {dimension.dxf.geometry} holds {kinds}")
    return failures


def main():
    folder = pathlib.Path(sys.argv[1])
    stems = sorted(str(p)[: -len(".in.dxf")] for p in folder.glob("*.in.dxf"))
    if not stems:
        sys.exit("ezdxf_judge.py: no files in " + str(folder))
    failed = 0
    for stem in stems:
        failures = judge(stem)
        name = pathlib.Path(stem).name
        print(f"{name}: {'ok' if not failures else 'FAILED'}")
        for failure in failures:
            print(f"  {failure}")
        failed += bool(failures)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
