#!/usr/bin/python3
"""Judges a drawing with dimensions merged into it (ryn-host SESSION --drawing IN --dxf
OUT) against the drawing itself, by ezdxf and by the file's bytes:

- [read] ezdxf reads OUT with no error it did not have with IN: strictly where it reads
  IN strictly, in recover mode otherwise (and then with no fix IN did not need);
- [audit] ezdxf's audit of OUT finds no error and makes no fix that IN's does not;
- [entities] every object that has a handle in IN's own groups (5, and 105 of a
  DIMSTYLE) is in OUT with that handle, type, layer and owner; every layout and block
  of IN holds in OUT what it held, in order; OUT's model space holds only new
  DIMENSIONs beyond that, each in a new block of its own, and they are the journal's
  (X flag, points 10, 13 and 14, layer, the value their block draws);
- [diff] the bytes of OUT are IN's objects byte for byte with whole objects inserted,
  and only $HANDSEED, $EXTMIN, $EXTMAX and a table's count changed (merge_diff.py);
  entities inserted only into the ENTITIES section (DIMENSION) and new blocks; the new
  extents take in IN's and the new dimensions' points;
- [handles] OUT's handles unique, the new ones at or above IN's $HANDSEED (the next
  handle free) and above every handle IN uses, OUT's $HANDSEED above every handle; none
  where IN has none; the owners (330) of inserted objects where the release requires
  them (from R2000: a table entry's its table, a new block's and its entities' its own
  BLOCK_RECORD, a model-space entity's the model space's), none and no subclass
  markers in an R12 file;
- [reader] our reader (dxf-dump) reads OUT, still sees IN's entities in it, and reads
  back as many new dimensions as the journal has (with their values, where it draws
  them).

With no dimension in the journal (a drawing without circles) nothing of the command
may be in OUT: no entity and no block inserted, only table entries.

    check_merge.py --dump DXF-DUMP (--journal JOURNAL | --dimensions N) IN OUT
"""

import argparse
import logging
import os
import re
import subprocess
import sys
from collections import Counter
from dataclasses import dataclass, field
from typing import Dict, List, Optional, Tuple

import ezdxf
from ezdxf import recover

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import journal_drawing  # noqa: E402
from dxf_groups import DxfObject, handles, header_values, objects_of  # noqa: E402
from merge_diff import merge_diff  # noqa: E402


@dataclass
class Loaded:
    doc: Optional[object]
    strict: bool
    problems: List[str]  # what ezdxf said while loading, as comparable texts


class _Collect(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages: List[str] = []

    def emit(self, record):
        self.messages.append(record.getMessage())


_LINE_NUMBER = re.compile(r"\bline \d+")


def _comparable(message: str, known: set) -> str:
    """A message with line numbers and handles that are not the input's own taken out:
    ezdxf gives objects it makes itself handles from wherever the seed stands."""
    message = _LINE_NUMBER.sub("line N", message)
    return re.sub(r"#([0-9A-Fa-f]+)", lambda m: m[0] if m[1].upper() in known else "#(new)", message)


def load(path: str, strict: bool, known: set) -> Loaded:
    collector = _Collect()
    logger = logging.getLogger("ezdxf")
    logger.addHandler(collector)
    try:
        if strict:
            try:
                doc = ezdxf.readfile(path)
            except (ezdxf.DXFError, UnicodeDecodeError, ValueError) as error:
                return Loaded(None, True, [f"strict read refused: {error}"])
            problems = []
        else:
            try:
                doc, auditor = recover.readfile(path)
            except (ezdxf.DXFError, UnicodeDecodeError, ValueError) as error:
                return Loaded(None, False, [f"recover refused: {error}"])
            problems = [f"recover {e.code}: {e.message}" for e in auditor.errors + auditor.fixes]
    finally:
        logger.removeHandler(collector)
    problems += [f"log: {m}" for m in collector.messages]
    return Loaded(doc, strict, [_comparable(p, known) for p in problems])


def audit(doc, known: set) -> List[str]:
    auditor = doc.audit()
    return [_comparable(f"audit {e.code}: {e.message}", known) for e in auditor.errors + auditor.fixes]


def _new(before: List[str], after: List[str]) -> List[str]:
    return sorted((Counter(after) - Counter(before)).elements())


def _attribute(entity, name: str):
    return entity.dxf.get(name) if entity.dxf.is_supported(name) else None


def _owner(doc, entity, known: set):
    """The owner's handle where the file holds it; else the owner as ezdxf made it (an
    R12 file has no block records and no owner groups: ezdxf gives them handles of its
    own), by its type and name."""
    handle = _attribute(entity, "owner")
    if handle is None or handle.upper() in known:
        return handle
    owner = doc.entitydb.get(handle)
    if owner is None:
        return "(a table head of ezdxf's own)"
    return f"{owner.dxftype()} {_attribute(owner, 'name')}"


def _layouts(doc) -> Dict[str, list]:
    """Every layout and block by name (the model space as "model space"): its entities."""
    found = {}
    for block in doc.blocks:
        name = "model space" if block.name.lower() in ("*model_space", "$model_space") else f"block {block.name}"
        found[name] = list(block)
    return found


@dataclass
class Verdict:
    problems: List[str] = field(default_factory=list)
    notes: List[str] = field(default_factory=list)

    def fail(self, text: str):
        self.problems.append(text)


def _hex(text: Optional[str]) -> Optional[int]:
    try:
        return int(text, 16) if text is not None else None
    except ValueError:
        return None


def check_ezdxf(in_path: str, out_path: str, in_handles: set, expected: int, journal: Optional[list],
                verdict: Verdict) -> list:
    """The read, audit and entities criteria; the new DIMENSION entities of OUT's model space."""
    strict = True
    before = load(in_path, True, in_handles)
    if before.doc is None:
        strict = False
        verdict.notes.append(f"ezdxf reads the input only in recover mode ({before.problems[0]})")
        before = load(in_path, False, in_handles)
        if before.doc is None:
            verdict.notes.append("ezdxf cannot read the input at all: nothing to compare")
            return []
    after = load(out_path, strict, in_handles)
    if after.doc is None:
        verdict.fail(f"[read] ezdxf reads the input {'strictly' if strict else 'in recover mode'} "
                     f"but not the output: {after.problems[0]}")
        return []
    for problem in _new(before.problems, after.problems):
        verdict.fail(f"[read] new while reading the output: {problem}")

    doc_in, doc_out = before.doc, after.doc
    for handle in sorted(in_handles, key=lambda h: _hex(h) or 0):
        old = doc_in.entitydb.get(handle)
        if old is None:
            continue  # ezdxf dropped it from the input too
        new = doc_out.entitydb.get(handle)
        if new is None:
            verdict.fail(f"[entities] {old.dxftype()} #{handle} is gone")
            continue
        for what, a, b in (("type", old.dxftype(), new.dxftype()), ("layer", _attribute(old, "layer"),
                           _attribute(new, "layer")), ("owner", _owner(doc_in, old, in_handles),
                                                       _owner(doc_out, new, in_handles))):
            if a != b:
                verdict.fail(f"[entities] {old.dxftype()} #{handle}: {what} {a!r} became {b!r}")

    layouts_in, layouts_out = _layouts(doc_in), _layouts(doc_out)
    by_handle = bool(in_handles)

    def key(entity):  # the handle only where it is the file's own
        return (entity.dxftype(), _attribute(entity, "layer"), entity.dxf.handle if by_handle else "")

    new_dimensions = []
    for name, entities in layouts_in.items():
        if name not in layouts_out:
            verdict.fail(f"[entities] {name} is gone")
            continue
        kept, now = [key(e) for e in entities], [key(e) for e in layouts_out[name]]
        rest = _subsequence_rest(kept, now)
        if rest is None:
            verdict.fail(f"[entities] {name}: holds {dict(Counter(k[0] for k in now))} in the output, "
                         f"{dict(Counter(k[0] for k in kept))} in the input, not all of them in order")
            continue
        gained = [layouts_out[name][index] for index in rest]
        if name == "model space":
            new_dimensions = [e for e in gained if e.dxftype() == "DIMENSION"]
            gained = [e for e in gained if e.dxftype() != "DIMENSION"]
        if gained:
            verdict.fail(f"[entities] {name} gained {dict(Counter(e.dxftype() for e in gained))}")
    if len(new_dimensions) != expected:
        verdict.fail(f"[entities] the model space gained {len(new_dimensions)} DIMENSION(s), "
                     f"the journal has {expected}")
    new_blocks = sorted(set(layouts_out) - set(layouts_in))
    if expected == 0 and new_blocks:
        verdict.fail(f"[entities] no dimension, but new blocks: {new_blocks}")
    for entity in new_dimensions:
        block = entity.dxf.get("geometry")
        if block is None or f"block {block}" not in new_blocks:
            verdict.fail(f"[entities] new DIMENSION #{entity.dxf.handle}: its block {block!r} is not a new block")

    if journal is not None:
        check_journal(doc_out, new_dimensions, journal, verdict)
    points = [(e.dxf.defpoint, e.dxf.defpoint2, e.dxf.defpoint3) for e in new_dimensions]
    for problem in _new(audit(doc_in, in_handles), audit(doc_out, in_handles)):
        verdict.fail(f"[audit] new in the output's audit: {problem}")
    return points


def _subsequence_rest(small: list, large: list) -> Optional[List[int]]:
    """The indices of large's entries beyond small, where small is a subsequence of it
    (matched leftmost); else None."""
    rest, i = [], 0
    for index, entry in enumerate(large):
        if i < len(small) and entry == small[i]:
            i += 1
        else:
            rest.append(index)
    return rest if i == len(small) else None


def check_bytes(before: List[DxfObject], after: List[DxfObject], expected: int, points: list, verdict: Verdict):
    diff = merge_diff(before, after)
    for problem in diff.problems:
        verdict.fail(problem)
    for change in diff.changed_values:
        verdict.notes.append(f"changed: {change}")
    inserted = diff.inserted()
    kinds = Counter((obj.section.decode("latin-1"), obj.table.decode("latin-1"), obj.type.decode("latin-1"))
                    for obj in inserted)
    verdict.notes.append("inserted: " + (", ".join(f"{n} {t}" + (f" ({s}{' ' + tb if tb else ''})")
                                                   for (s, tb, t), n in sorted(kinds.items())) or "nothing"))
    for obj in inserted:
        if obj.section == b"ENTITIES" and obj.type != b"DIMENSION":
            verdict.fail(f"[diff] inserted into ENTITIES: {obj.describe()} (output)")
        elif obj.section == b"TABLES" and obj.table and obj.type not in (b"TABLE", b"ENDTAB", obj.table):
            verdict.fail(f"[diff] inserted into table {obj.table.decode('latin-1')}: {obj.describe()} (output)")
        elif obj.section in (b"OBJECTS", b"CLASSES", b"HEADER", b"THUMBNAILIMAGE", b"ACDSDATA"):
            verdict.fail(f"[diff] inserted into {obj.section.decode()}: {obj.describe()} (output)")
    if expected == 0 and any(obj.section in (b"ENTITIES", b"BLOCKS") for obj in inserted):
        verdict.fail("[diff] no dimension, but entities or blocks inserted")
    _check_blocks_whole(diff, verdict)
    _check_handles(before, after, inserted, verdict)
    _check_owners(after, inserted, verdict)
    _check_extents(before, after, points, verdict)


def _check_blocks_whole(diff, verdict: Verdict):
    """Entities go into BLOCKS only inside new blocks: every insertion there is BLOCK ...
    ENDBLK, whole."""
    for insertion in diff.insertions:
        objects = [obj for obj in insertion.objects if obj.section == b"BLOCKS" and
                   obj.type not in (b"SECTION", b"ENDSEC")]
        depth = 0
        for obj in objects:
            if obj.type == b"BLOCK":
                depth += 1
            elif obj.type == b"ENDBLK":
                depth -= 1
            elif depth <= 0:
                verdict.fail(f"[diff] {obj.describe()} (output) inserted into a block the input has")
            if depth < 0:
                verdict.fail(f"[diff] {obj.describe()} (output) ends a block it did not begin")
                depth = 0
        if depth:
            verdict.fail("[diff] an inserted BLOCK is not ended in the same insertion "
                         f"(after {insertion.after.describe() if insertion.after else 'the start'})")


def _check_handles(before, after, inserted, verdict: Verdict):
    old = handles(before)
    new = handles(after)
    for handle, count in Counter(new).items():
        if count > 1:
            verdict.fail(f"[handles] handle {handle} is used {count} times in the output")
    if not old:
        added = [obj.describe() for obj in inserted if obj.handle]
        if added:
            verdict.fail(f"[handles] the input has no handles, the output's new objects have: {added[:3]}")
        return
    seed_in = header_values(before).get(b"$HANDSEED")
    seed_in = _hex(seed_in[0].value.decode("latin-1").strip()) if seed_in else None
    highest = max(_hex(h) or 0 for h in old)
    fresh = [obj for obj in inserted if obj.handle]
    for obj in fresh:
        value = _hex(obj.handle)
        if value is None or value <= highest or (seed_in is not None and value < seed_in):
            verdict.fail(f"[handles] new {obj.describe()} (output): not above the input's $HANDSEED "
                         f"{seed_in:X} and its highest handle {highest:X}" if seed_in is not None else
                         f"[handles] new {obj.describe()} (output): not above the input's highest handle {highest:X}")
    missing = [obj.describe() for obj in inserted if not obj.handle and obj.type not in (b"SECTION", b"ENDSEC")]
    if missing:
        verdict.fail(f"[handles] inserted objects without a handle in a file that has them: {missing[:3]}")
    seed_out = header_values(after).get(b"$HANDSEED")
    if fresh and seed_out:
        value = _hex(seed_out[0].value.decode("latin-1").strip())
        top = max(_hex(h) or 0 for h in new)
        if value is None or value <= top:
            verdict.fail(f"[handles] the output's $HANDSEED {seed_out[0].value!r} is not above its highest "
                         f"handle {top:X}")


def _value(obj: DxfObject, code: bytes) -> Optional[str]:
    group = obj.first(code)
    return group.value.decode("latin-1").strip().upper() if group else None


def _check_owners(after: List[DxfObject], inserted: List[DxfObject], verdict: Verdict):
    """Owners (330) of the inserted objects where the release requires them: from R2000
    a table entry's its table's, a new block's and its entities' the block's own
    BLOCK_RECORD, a new model-space entity's the model space's record; an R12 file's
    inserted objects are R12 ones, with no owners and no subclass markers."""
    version = header_values(after).get(b"$ACADVER")
    release = version[0].value.strip().upper() if version else b"AC1009"
    if release <= b"AC1009":
        for obj in inserted:
            if any(group.code in (b"330", b"100") for group in obj.groups):
                verdict.fail(f"[handles] inserted {obj.describe()} (output) has groups of a later release "
                             "(330 or 100) in an R12 file")
                return
        return
    heads = {obj.table: obj.handle for obj in after if obj.type == b"TABLE" and obj.section == b"TABLES"}
    records = {(_value(obj, b"2") or ""): obj.handle for obj in after if obj.type == b"BLOCK_RECORD"}
    model = records.get("*MODEL_SPACE")
    record = None
    for obj in inserted:
        expected = None
        if obj.type in (b"SECTION", b"ENDSEC", b"ENDTAB"):
            continue
        if obj.section == b"TABLES":
            expected = "0" if obj.type == b"TABLE" else heads.get(obj.table)
        elif obj.section == b"BLOCKS":
            if obj.type == b"BLOCK":
                record = records.get(_value(obj, b"2") or "")
                if record is None:
                    verdict.fail(f"[handles] inserted {obj.describe()} (output) has no BLOCK_RECORD")
            expected = record
        elif obj.section == b"ENTITIES":
            expected = model
        owner = _value(obj, b"330")
        if expected is not None and owner != expected:
            verdict.fail(f"[handles] inserted {obj.describe()} (output): owner {owner}, not {expected}")
        if obj.type == b"ENDBLK":
            record = None


def _point_of(groups) -> Optional[Tuple[float, float]]:
    values = {g.code: g.value for g in groups}
    try:
        return float(values[b"10"]), float(values[b"20"])
    except (KeyError, ValueError):
        return None


def _check_extents(before, after, points, verdict: Verdict):
    old, new = header_values(before), header_values(after)
    if not (new.get(b"$EXTMIN") and new.get(b"$EXTMAX")):
        return
    low, high = _point_of(new[b"$EXTMIN"]), _point_of(new[b"$EXTMAX"])
    if low is None or high is None:
        verdict.fail("[diff] the output's $EXTMIN or $EXTMAX is not two numbers")
        return
    old_low = _point_of(old.get(b"$EXTMIN", []))
    old_high = _point_of(old.get(b"$EXTMAX", []))
    changed = (old_low, old_high) != (low, high)
    if not changed:
        # Not touched: nothing claimed about where the new entities lie.
        return
    if old_low and old_high and all(abs(c) < 1e20 for c in old_low + old_high) and old_low <= old_high:
        if low[0] > old_low[0] or low[1] > old_low[1] or high[0] < old_high[0] or high[1] < old_high[1]:
            verdict.fail(f"[diff] the extents shrank: {old_low} {old_high} became {low} {high}")
    for triple in points:
        for point in triple:
            x, y = point[0], point[1]
            if not (low[0] - 1e-9 <= x <= high[0] + 1e-9 and low[1] - 1e-9 <= y <= high[1] + 1e-9):
                verdict.fail(f"[diff] a new dimension's point ({x}, {y}) lies outside $EXTMIN {low} $EXTMAX {high}")
                return


# -- our reader -----------------------------------------------------------------------

@dataclass
class Dump:
    read: bool
    message: str
    left_out: Counter
    entities: Counter  # entity lines, layer by name


def dump(program: str, path: str) -> Dump:
    result = subprocess.run([program, path, "--entities"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=120, check=False)
    if result.returncode != 0:
        return Dump(False, result.stderr.decode(errors="replace").strip(), Counter(), Counter())
    layers: Dict[str, str] = {}
    left_out, entities = Counter(), Counter()
    for line in result.stdout.decode("utf-8", errors="replace").splitlines():
        words = line.split(" ")
        if words[0] == "layer" and len(words) >= 4:
            layers[words[1]] = " ".join(words[3:])
        elif words[0] == "left-out" and len(words) == 3:
            left_out[words[1]] += int(words[2])
        elif words[0] == "entity" and len(words) >= 3:
            entities[(layers.get(words[1], words[1]), " ".join(words[2:]))] += 1
    return Dump(True, "", left_out, entities)


def check_reader(program: str, in_path: str, out_path: str, values: Optional[List[str]], count: int,
                 verdict: Verdict):
    before = dump(program, in_path)
    if not before.read:
        verdict.notes.append(f"our reader refuses the input: {before.message}")
        return
    after = dump(program, out_path)
    if not after.read:
        verdict.fail(f"[reader] our reader reads the input but not the output: {after.message}")
        return
    lost = before.entities - after.entities
    if lost:
        verdict.fail(f"[reader] {sum(lost.values())} of the input's entities are not in the output as our reader "
                     f"reads it, e.g. {next(iter(lost))}")
    if "DIMENSION" in after.left_out or "DIMENSION" in before.left_out:
        found = after.left_out["DIMENSION"] - before.left_out["DIMENSION"]
        if found != count:
            verdict.fail(f"[reader] our reader finds {found} new DIMENSION(s) (left out), the journal has {count}")
        return
    # An entity's line is its colour, its kind and its values: "3 text X Y HEIGHT ANGLE WORDS".
    texts = Counter(line.split(" ", 6)[6] for (_, line), n in (after.entities - before.entities).items()
                    for _ in range(n) if line.split(" ", 1)[-1].startswith("text ") and len(line.split(" ", 6)) == 7)
    if values is None:
        if sum(texts.values()) != count:
            verdict.fail(f"[reader] our reader draws {sum(texts.values())} new texts, {count} dimensions were merged")
    elif texts != Counter(values):
        verdict.fail(f"[reader] the new texts our reader draws are {sorted(texts.elements())}, the journal's "
                     f"values {sorted(values)}")


# -- one pair --------------------------------------------------------------------------

def expected_dimensions(journal: str) -> list:
    """The DIMENSION entities the journal's finished dimensions become."""
    found = []
    for dimension in journal_drawing.finished_dimensions(journal):
        expected = journal_drawing.expected_dimension(dimension)
        if expected is not None:
            found.append(expected)
    return found


def _dimension_key(entity, doc) -> tuple:
    name = entity.dxf.get("geometry")
    block = doc.blocks.get(name) if name else None
    texts = tuple(text.dxf.text for text in block.query("TEXT")) if block is not None else ()
    override = entity.dxf.get("text", "")
    if override not in ("", "<>") and override not in texts:
        texts += (f"(its text {override!r})",)  # the value it says is not the one it draws
    return (bool(entity.dxf.dimtype & 64), (entity.dxf.defpoint.x, entity.dxf.defpoint.y),
            (entity.dxf.defpoint2.x, entity.dxf.defpoint2.y), (entity.dxf.defpoint3.x, entity.dxf.defpoint3.y),
            entity.dxf.layer, texts)


def check_journal(doc, new_dimensions: list, journal: list, verdict: Verdict):
    """The new DIMENSIONs are the journal's: X flag, points 10, 13 and 14, layer, and the
    texts of their blocks."""
    found = Counter(_dimension_key(entity, doc) for entity in new_dimensions)
    expected = Counter((d.x_axis, d.origin, d.measured, d.leader_end, d.layer, (d.text,)) for d in journal)
    what = "(X flag, 10, 13, 14, layer, block texts)"
    for key in sorted(expected - found, key=repr):
        verdict.fail(f"[entities] no new DIMENSION {what} = {key}, which the journal has")
    for key in sorted(found - expected, key=repr):
        verdict.fail(f"[entities] a new DIMENSION {what} = {key} that the journal does not have")


def check(in_path: str, out_path: str, journal: Optional[list], count: int, program: str) -> Verdict:
    """journal: the journal's dimensions (expected_dimensions); None where only their
    count is known."""
    verdict = Verdict()
    with open(in_path, "rb") as dxf:
        before = objects_of(dxf.read())
    with open(out_path, "rb") as dxf:
        after = objects_of(dxf.read())
    in_handles = set(handles(before))
    try:
        points = check_ezdxf(in_path, out_path, in_handles, count, journal, verdict)
    except Exception as error:  # a checker that stops on one file judges no other
        verdict.fail(f"[read] ezdxf failed on it: {type(error).__name__}: {error}")
        points = []
    check_bytes(before, after, count, points, verdict)
    values = [d.text for d in journal] if journal is not None else None
    check_reader(program, in_path, out_path, values, count, verdict)
    return verdict


def main(arguments: List[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--dump", required=True, help="our reader's dxf-dump")
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--journal", help="the run's journal: its finished dimensions are the new ones")
    group.add_argument("--dimensions", type=int, help="how many dimensions were merged (no values known)")
    parser.add_argument("input")
    parser.add_argument("output")
    options = parser.parse_args(arguments)
    journal = expected_dimensions(options.journal) if options.journal else None
    count = len(journal) if journal is not None else options.dimensions
    verdict = check(options.input, options.output, journal, count, options.dump)
    print(report(os.path.basename(options.output), verdict))
    return 1 if verdict.problems else 0


def report(name: str, verdict: Verdict, notes: bool = True, most: int = 6) -> str:
    """PASS or FAIL and the name, the problems (at most `most` of each criterion) and the notes."""
    lines = [f"{'FAIL' if verdict.problems else 'PASS'} {name}"]
    if notes:
        lines += [f"    {note}" for note in verdict.notes]
    shown = Counter()
    for problem in verdict.problems:
        criterion = problem.split("]")[0] + "]"
        shown[criterion] += 1
        if shown[criterion] <= most:
            lines.append(f"  {problem}")
    for criterion, count in shown.items():
        if count > most:
            lines.append(f"  {criterion} ... and {count - most} more")
    return "\n".join(lines)


def criteria(verdict: Verdict) -> List[str]:
    return sorted({problem.split("]")[0] + "]" for problem in verdict.problems})


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
