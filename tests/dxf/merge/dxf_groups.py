"""A DXF file as its raw lines, groups and objects, every byte kept (line ends, the
padding of group codes, 999 comments), so that two files can be compared exactly.

An object is a 0 group and the groups up to the next 0 group: an entity, a table entry,
a SECTION with its name (and, for the header, all its variables), an ENDSEC. What
stands before the first 0 group (leading 999 comments) is an object of its own."""

from dataclasses import dataclass, field
from typing import Dict, List, Optional


@dataclass
class Group:
    code_line: bytes  # with its line end
    value_line: bytes
    line: int  # of the code, counted from 1

    @property
    def code(self) -> bytes:
        return self.code_line.strip()

    @property
    def value(self) -> bytes:
        return self.value_line.rstrip(b"\r\n")

    @property
    def raw(self) -> bytes:
        return self.code_line + self.value_line


@dataclass
class DxfObject:
    groups: List[Group]
    section: bytes  # the section it stands in (b"" before the first)
    table: bytes = b""  # the table it stands in (TABLES only)
    raw: bytes = field(default=b"", repr=False)

    @property
    def type(self) -> bytes:
        first = self.groups[0]
        return first.value if first.code == b"0" else b""

    @property
    def line(self) -> int:
        return self.groups[0].line

    def first(self, code: bytes) -> Optional[Group]:
        for group in self.groups:
            if group.code == code:
                return group
        return None

    @property
    def handle(self) -> Optional[str]:
        """The object's handle: a DIMSTYLE's is group 105 (its 5 is an old arrow name),
        every other's its first group 5. None in the header and for objects with none."""
        if self.type in (b"SECTION", b""):
            return None
        group = self.first(b"105" if self.type == b"DIMSTYLE" else b"5")
        return group.value.decode("ascii", "replace").strip().upper() if group else None

    def describe(self) -> str:
        handle = self.handle
        name = self.first(b"2") if self.type in (b"BLOCK", b"TABLE", b"SECTION") else None
        return (f"{self.type.decode('latin-1') or '(before the first 0 group)'}"
                + (f" #{handle}" if handle else "") + (f" {name.value.decode('latin-1')}" if name else "")
                + f" at line {self.line}")


def lines_of(data: bytes) -> List[bytes]:
    """The lines, each with its line end; only LF ends a line (CR LF ends in LF)."""
    lines = [line + b"\n" for line in data.split(b"\n")]
    last = lines.pop()
    if last != b"\n":
        lines.append(last[:-1])  # a last line without a line end
    return lines


def groups_of(data: bytes) -> List[Group]:
    lines = lines_of(data)
    groups = [Group(lines[i], lines[i + 1], i + 1) for i in range(0, len(lines) - 1, 2)]
    if len(lines) % 2:
        groups.append(Group(lines[-1], b"", len(lines)))
    return groups


def objects_of(data: bytes) -> List[DxfObject]:
    objects: List[DxfObject] = []
    section = table = b""
    current: List[Group] = []
    for group in groups_of(data) + [None]:
        if group is None or group.code == b"0":
            if current:
                objects.append(DxfObject(current, section, table, b"".join(g.raw for g in current)))
                # An ENDSEC belongs to its section, an ENDTAB to its table.
                if current[0].value == b"ENDSEC":
                    section = b"(between sections)"
                elif current[0].value == b"ENDTAB":
                    table = b""
            current = []
            if group is None:
                break
        elif len(current) == 1 and current[0].code == b"0" and group.code == b"2":
            if current[0].value == b"SECTION":
                section = group.value
            elif current[0].value == b"TABLE" and section == b"TABLES":
                table = group.value
        current.append(group)
    return objects


def header_variables(header: DxfObject) -> List[List[Group]]:
    """The header object's groups as units: the SECTION groups, then each variable (its
    9 group and the values up to the next 9 group)."""
    units: List[List[Group]] = [[]]
    for group in header.groups:
        if group.code == b"9":
            units.append([])
        units[-1].append(group)
    return units


def variable_name(unit: List[Group]) -> bytes:
    return unit[0].value.strip() if unit and unit[0].code == b"9" else b""


def header_of(objects: List[DxfObject]) -> Optional[DxfObject]:
    for obj in objects:
        if obj.type == b"SECTION" and obj.section == b"HEADER":
            return obj
    return None


def header_values(objects: List[DxfObject]) -> Dict[bytes, List[Group]]:
    header = header_of(objects)
    if header is None:
        return {}
    return {variable_name(unit): unit[1:] for unit in header_variables(header) if variable_name(unit)}


def handles(objects: List[DxfObject]) -> List[str]:
    return [obj.handle for obj in objects if obj.handle]
