"""The byte difference between a drawing and the drawing with dimensions merged into it,
at the level of its DXF objects and groups. The output must be the input's objects, in
their order and byte for byte, with whole objects inserted between them; only these
values may differ: $HANDSEED, $EXTMIN and $EXTMAX in the header (the variable may also be
added) and the group 70 of a table that gains entries (by as many as it gains). Inserted
lines end as the file's own lines do."""

import bisect
import math
from collections import Counter, defaultdict
from dataclasses import dataclass, field
from typing import Dict, List, Optional, Tuple

from dxf_groups import DxfObject, Group, header_variables, variable_name

CHANGEABLE_VARIABLES = {b"$HANDSEED", b"$EXTMIN", b"$EXTMAX"}


@dataclass
class Insertion:
    objects: List[DxfObject]
    after: Optional[DxfObject]  # the input's object it follows (None: at the start)


@dataclass
class Diff:
    problems: List[str] = field(default_factory=list)
    insertions: List[Insertion] = field(default_factory=list)
    changed_values: List[str] = field(default_factory=list)  # what changed where it may

    def inserted(self) -> List[DxfObject]:
        return [obj for insertion in self.insertions for obj in insertion.objects]


def _line_end(data: bytes) -> bytes:
    return b"\r\n" if data.endswith(b"\r\n") else b"\n" if data.endswith(b"\n") else b""


def _first_difference(a: List[Group], b: List[Group]) -> str:
    for index in range(max(len(a), len(b))):
        if index >= len(a):
            return f"output line {b[index].line}: group {b[index].raw!r} added inside the object"
        if index >= len(b):
            return f"input line {a[index].line}: group {a[index].raw!r} gone from the object"
        if a[index].raw != b[index].raw:
            return f"input line {a[index].line} {a[index].raw!r} is output line {b[index].line} {b[index].raw!r}"
    return "no difference"


def _number(group: Group) -> Optional[float]:
    try:
        return float(group.value)
    except ValueError:
        return None


def _compare_header(a: DxfObject, b: DxfObject, diff: Diff) -> bool:
    """Whether the header b is a with only the changes allowed; problems into diff."""
    units_a, units_b = header_variables(a), header_variables(b)
    ok = True
    j = 0
    for unit in units_a:
        name = variable_name(unit)
        # The next unit of b of the same name; units of b passed over are insertions.
        k = j
        while k < len(units_b) and (variable_name(units_b[k]) != name if name else k != 0):
            k += 1
        if k == len(units_b):
            diff.problems.append(f"[diff] header variable {name.decode('latin-1')} (input line {unit[0].line}) "
                                 "is not in the output's header")
            ok = False
            continue
        for added in units_b[j:k]:
            ok &= _inserted_variable(added, diff)
        other = units_b[k]
        j = k + 1
        if b"".join(g.raw for g in unit) == b"".join(g.raw for g in other):
            continue
        if name not in CHANGEABLE_VARIABLES or len(unit) != len(other) or any(
                g.code_line != h.code_line or _line_end(g.value_line) != _line_end(h.value_line)
                for g, h in zip(unit, other)) or unit[0].raw != other[0].raw:
            diff.problems.append(f"[diff] header variable {name.decode('latin-1') or '(section start)'} changed: "
                                 + _first_difference(unit, other))
            ok = False
        else:
            diff.changed_values.append(
                f"{name.decode()} {' '.join(g.value.decode('latin-1').strip() for g in unit[1:])} -> "
                f"{' '.join(g.value.decode('latin-1').strip() for g in other[1:])}")
    for added in units_b[j:]:
        ok &= _inserted_variable(added, diff)
    return ok


def _inserted_variable(unit: List[Group], diff: Diff) -> bool:
    name = variable_name(unit)
    if name in CHANGEABLE_VARIABLES:
        diff.changed_values.append(f"{name.decode()} added at output line {unit[0].line}")
        return True
    diff.problems.append(f"[diff] header variable {name.decode('latin-1')} inserted at output line {unit[0].line}")
    return False


def _table_count(obj: DxfObject) -> Optional[Group]:
    return obj.first(b"70") if obj.type == b"TABLE" else None


def _same_but_count(a: DxfObject, b: DxfObject) -> bool:
    """Whether the table heads differ in nothing but the value of their group 70."""
    count_a, count_b = _table_count(a), _table_count(b)
    if count_a is None or count_b is None or len(a.groups) != len(b.groups):
        return False
    for g, h in zip(a.groups, b.groups):
        if g is count_a:
            if h is not count_b or g.code_line != h.code_line or _line_end(g.value_line) != _line_end(h.value_line):
                return False
        elif g.raw != h.raw:
            return False
    return True


def merge_diff(before: List[DxfObject], after: List[DxfObject]) -> Diff:
    diff = Diff()
    positions: Dict[bytes, List[int]] = defaultdict(list)
    for index, obj in enumerate(after):
        positions[obj.raw].append(index)
    matched: List[Tuple[int, int]] = []
    lost: List[int] = []
    j = 0
    for i, obj in enumerate(before):
        k = None
        found = positions.get(obj.raw)
        if found:
            at = bisect.bisect_left(found, j)
            k = found[at] if at < len(found) else None
        if k is None and (obj.type == b"SECTION" and obj.section == b"HEADER" or obj.type == b"TABLE"):
            # The header and table heads may change in their values: the next object
            # of the same kind and name is theirs.
            k = next((n for n in range(j, len(after)) if after[n].type == obj.type and after[n].section ==
                      obj.section and after[n].table == obj.table), None)
            if k is not None:
                if obj.type == b"SECTION":
                    _compare_header(obj, after[k], diff)
                elif _same_but_count(obj, after[k]):
                    diff.changed_values.append(
                        f"table {obj.table.decode('latin-1')} count {_table_count(obj).value.decode().strip()} -> "
                        f"{_table_count(after[k]).value.decode().strip()}")
                else:
                    diff.problems.append(f"[diff] the head of table {obj.table.decode('latin-1')} changed: "
                                         + _first_difference(obj.groups, after[k].groups))
        if k is None:
            lost.append(i)
            continue
        if k > j:
            diff.insertions.append(Insertion(after[j:k], before[i - 1] if i else None))
        matched.append((i, k))
        j = k + 1
    if j < len(after):
        diff.insertions.append(Insertion(after[j:], before[-1] if before else None))

    inserted = diff.inserted()
    twins: Dict[Tuple[bytes, str], DxfObject] = {}
    for obj in inserted:
        if obj.handle:
            twins.setdefault((obj.type, obj.handle), obj)
    for i in lost:
        obj = before[i]
        # Said more exactly where the output holds an object of the same type and handle.
        twin = twins.get((obj.type, obj.handle)) if obj.handle else None
        if twin is not None:
            diff.problems.append(f"[diff] {obj.describe()} changed: " + _first_difference(obj.groups, twin.groups))
        else:
            diff.problems.append(f"[diff] {obj.describe()} is not in the output byte for byte")
    _check_line_ends(before, inserted, diff)
    _check_table_counts(before, after, diff)
    return diff


def _check_line_ends(before: List[DxfObject], inserted: List[DxfObject], diff: Diff):
    ends = Counter(_line_end(g.code_line) for obj in before for g in obj.groups)
    ends.update(_line_end(g.value_line) for obj in before for g in obj.groups)
    ends.pop(b"", None)
    if not ends:
        return
    usual = ends.most_common(1)[0][0]
    for obj in inserted:
        for group in obj.groups:
            for line in (group.code_line, group.value_line):
                if line and _line_end(line) != usual:
                    diff.problems.append(f"[diff] inserted output line {group.line} ends in "
                                         f"{_line_end(line)!r}, the file's lines in {usual!r}")
                    return


def _entries(objects: List[DxfObject]) -> Counter:
    return Counter(obj.table for obj in objects if obj.section == b"TABLES" and obj.table and
                   obj.type not in (b"TABLE", b"ENDTAB"))


def _check_table_counts(before: List[DxfObject], after: List[DxfObject], diff: Diff):
    """A table's count grows by the entries it gains, where the input's counted right
    or not."""
    heads_before = {obj.table: obj for obj in before if obj.type == b"TABLE" and obj.section == b"TABLES"}
    gained = _entries(after) - _entries(before)
    for obj in after:
        if obj.type != b"TABLE" or obj.section != b"TABLES" or obj.table not in heads_before:
            continue
        old, new = _table_count(heads_before[obj.table]), _table_count(obj)
        if old is None or new is None or _number(old) is None or _number(new) is None:
            continue
        if not math.isclose(_number(new) - _number(old), gained[obj.table]):
            diff.problems.append(f"[diff] table {obj.table.decode('latin-1')} gained {gained[obj.table]} "
                                 f"entries, its count went from {old.value.decode().strip()} to "
                                 f"{new.value.decode().strip()}")
