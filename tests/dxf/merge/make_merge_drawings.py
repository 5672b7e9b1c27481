#!/usr/bin/python3
"""Writes the drawings the merge is judged on, made by ezdxf (and a few raw groups
where ezdxf cannot write what real files hold):

- all-RELEASE.dxf and all-RELEASE-crlf.dxf for R12, R2000, R2007, R2013 and R2018:
  every 2D entity type the release has (R12: no LWPOLYLINE, ELLIPSE, SPLINE, HATCH,
  MTEXT, LEADER, MLEADER, WIPEOUT, IMAGE), an INSERT with ATTRIBs of a block with
  ATTDEFs, a linear and an ordinate DIMENSION, an ACAD_TABLE from R2007 (raw groups),
  paper-space entities, 999 comments in the header, the tables, the blocks and the
  entities, four holes to dimension; the -crlf twin has CR LF line ends;
- korean-949.dxf: R2000, $DWGCODEPAGE ANSI_949, Korean layer names and texts;
- small-handseed-r2000.dxf, small-handseed-r12.dxf: $HANDSEED below handles in use;
- comment-first-r2000.dxf: begins with 999 comments (ezdxf's strict reader refuses it);
- r12-no-handles.dxf: $HANDLING 0, no handle anywhere;
- r12-entities-only.dxf: an ENTITIES section and nothing else;
- no-circles-r2000.dxf: nothing to pick.

    make_merge_drawings.py OUTPUT-FOLDER
"""
import os
import sys
from typing import Callable, List

import ezdxf
from ezdxf.math import Vec2
from ezdxf.render import mleader

ezdxf.options.write_fixed_meta_data_for_testing = True

RELEASES = ["R12", "R2000", "R2007", "R2013", "R2018"]
HOLES = [(15, 20), (35, 20), (55, 20), (75, 20)]


def part(msp, r12: bool):
    """The outline, the holes and one of every entity of the model space."""
    doc = msp.doc
    doc.layers.add("HOLES", color=1)
    doc.layers.add("NOTES", color=3)
    outline = [(0, 0, 0), (90, 0, 0.41421356237309515), (100, 10, 0), (100, 60, 0), (0, 60, -0.2)]
    if r12:
        msp.add_polyline2d(outline, format="xyb", close=True)
    else:
        msp.add_lwpolyline(outline, format="xyb", close=True)
        msp.add_polyline2d([(110, 0, 0.5), (120, 0, 0), (120, 10, 0)], format="xyb")
    for centre in HOLES:
        msp.add_circle(centre, 3, dxfattribs={"layer": "HOLES"})
    msp.add_line((0, 30), (100, 30), dxfattribs={"layer": "NOTES", "color": 5})
    msp.add_arc((50, 45), 8, 10, 170)
    msp.add_point((5, 55))
    msp.add_text("PART P-104", dxfattribs={"layer": "NOTES", "height": 3, "insert": (2, 62), "rotation": 0})
    msp.add_solid([(110, 20), (118, 20), (110, 26), (118, 26)])
    msp.add_trace([(110, 30), (118, 30), (110, 32), (118, 32)])
    msp.add_3dface([(110, 40), (118, 40), (118, 46), (110, 46)])

    title = doc.blocks.new("TITLE", base_point=(0, 0))
    title.add_lwpolyline([(0, 0), (40, 0), (40, 12), (0, 12)], close=True) if not r12 else \
        title.add_polyline2d([(0, 0), (40, 0), (40, 12), (0, 12)], close=True)
    title.add_attdef("PARTNO", (2, 2), dxfattribs={"height": 2.5, "prompt": "part number"})
    title.add_attdef("DRAWN", (2, 7), dxfattribs={"height": 2, "prompt": "drawn by"})
    constant = title.add_attdef("FIRM", (22, 7), text="OM WORKS", dxfattribs={"height": 2})
    constant.dxf.flags = 2  # constant
    insert = msp.add_blockref("TITLE", (60, -30))
    insert.add_attrib("PARTNO", "P-104-001", (62, -28), dxfattribs={"height": 2.5})
    insert.add_attrib("DRAWN", "K. LEE", (62, -23), dxfattribs={"height": 2})

    msp.add_linear_dim(base=(50, -10), p1=(0, 0), p2=(100, 0)).render()
    msp.add_ordinate_x_dim(feature_location=(15, 20), offset=(0, -25), origin=(0, 0)).render()

    if r12:
        return
    msp.add_ellipse((80, 45), major_axis=(8, 2), ratio=0.5, start_param=0.2, end_param=5.0)
    msp.add_spline([(0, 70), (10, 75), (20, 68), (30, 74)])  # fit points
    msp.add_open_spline([(40, 70), (45, 78), (55, 66), (60, 74)], degree=3)
    msp.add_rational_spline([(70, 70), (75, 78), (85, 66), (90, 74)], weights=[1, 2, 0.5, 1])
    solid = msp.add_hatch(color=2)
    solid.paths.add_polyline_path([(130, 0, 0), (140, 0, 0.5), (140, 10, 0), (130, 10, 0)], is_closed=True)
    pattern = msp.add_hatch(color=4)
    pattern.set_pattern_fill("ANSI31", scale=0.5)
    edges = pattern.paths.add_edge_path()
    edges.add_line((130, 20), (140, 20))
    edges.add_arc((140, 25), 5, -90, 90)
    edges.add_ellipse((135, 30), major_axis=(5, 0), ratio=0.4, start_angle=0, end_angle=180)
    edges.add_spline(control_points=[(130, 30), (128, 27), (131, 23), (130, 20)], degree=3)
    msp.add_mtext("two-line note\\Pof the part", dxfattribs={"layer": "NOTES", "char_height": 2.5,
                                                            "insert": (0, 90)})
    msp.add_leader([(20, 85), (30, 92), (36, 92)])
    try:
        builder = msp.add_multileader_mtext("Standard")
        builder.set_content("chamfer 1x45", char_height=2)
        builder.add_leader_line(mleader.ConnectionSide.left, [Vec2(45, 80)])
        builder.build(insert=Vec2(55, 88))
    except ezdxf.DXFError:
        pass
    msp.add_wipeout([(100, 80), (112, 80), (112, 88), (100, 88)])
    image = doc.add_image_def(filename="part-photo.png", size_in_pixel=(64, 48))
    msp.add_image(image, insert=(115, 80), size_in_units=(16, 12))


def paper(doc):
    psp = doc.layout()  # the active paper space
    psp.add_line((0, 0), (280, 0))
    psp.add_text("sheet note", dxfattribs={"height": 5, "insert": (10, 10)})
    psp.add_circle((200, 100), 4)  # not dimensioned: the model space is


def reserve_handle(doc) -> str:
    return doc.entitydb.next_handle()


def table_groups(doc, msp) -> Callable[[List[bytes]], List[bytes]]:
    """An ACAD_TABLE of 2 x 2 cells and its geometry block: ezdxf cannot make one, so its
    groups are written by hand (the block by ezdxf)."""
    block = doc.blocks.new_anonymous_block(type_char="T")
    for y in (0, 8, 16):
        block.add_line((0, y), (40, y))
    for x in (0, 20, 40):
        block.add_line((x, 0), (x, 16))
    cells = ["SIZE", "QTY", "M6", "4"]
    for index, text in enumerate(cells):
        block.add_text(text, dxfattribs={"height": 2.5, "insert": (2 + 20 * (index % 2), 10 - 8 * (index // 2))})
    handle = reserve_handle(doc)
    groups = [(0, "ACAD_TABLE"), (5, handle), (330, msp.layout_key), (100, "AcDbEntity"), (8, "0"),
              (100, "AcDbBlockReference"), (2, block.name), (10, "150.0"), (20, "60.0"), (30, "0.0"),
              (100, "AcDbTable"), (280, "0"), (343, block.block_record_handle), (11, "1.0"), (21, "0.0"),
              (31, "0.0"), (90, "22"), (91, "2"), (92, "2"), (93, "0"), (94, "0"), (95, "0"), (96, "0"),
              (141, "8.0"), (141, "8.0"), (142, "20.0"), (142, "20.0")]
    for text in cells:
        groups += [(171, "1"), (172, "0"), (173, "0"), (174, "0"), (175, "1"), (176, "1"), (91, "0"),
                   (178, "0"), (145, "0.0"), (92, "0"), (1, text)]
    table = encode(groups)
    table_class = encode([(0, "CLASS"), (1, "ACAD_TABLE"), (2, "AcDbTable"), (3, "ObjectDBX Classes"),
                          (90, "1025"), (91, "0"), (280, "0"), (281, "1")])

    def insert_table(lines: List[bytes]) -> List[bytes]:
        lines = insert_before_end_of(lines, b"ENTITIES", table)
        return insert_before_end_of(lines, b"CLASSES", table_class)
    return insert_table


# -- editing a written file at the level of its lines --------------------------------

def encode(groups) -> List[bytes]:
    lines = []
    for code, value in groups:
        lines += [f"{code:>3}\n".encode(), f"{value}\n".encode("ascii")]
    return lines


def read_lines(path: str) -> List[bytes]:
    with open(path, "rb") as dxf:
        return dxf.read().splitlines(keepends=True)


def write_lines(path: str, lines: List[bytes]):
    with open(path, "wb") as dxf:
        dxf.write(b"".join(lines))


def section_end(lines: List[bytes], name: bytes) -> int:
    """The index of the code line of the named section's ENDSEC."""
    inside = False
    for index in range(0, len(lines) - 1, 2):
        code, value = lines[index].strip(), lines[index + 1].strip()
        if code == b"2" and value == name and lines[index - 1].strip() == b"SECTION":
            inside = True
        elif inside and code == b"0" and value == b"ENDSEC":
            return index
    raise ValueError(f"no section {name!r}")


def insert_before_end_of(lines: List[bytes], section: bytes, inserted: List[bytes]) -> List[bytes]:
    at = section_end(lines, section)
    return lines[:at] + inserted + lines[at:]


def insert_before_nth(lines: List[bytes], code: bytes, value: bytes, nth: int, inserted: List[bytes]):
    seen = 0
    for index in range(0, len(lines) - 1, 2):
        if lines[index].strip() == code and lines[index + 1].strip() == value:
            if seen == nth:
                return lines[:index] + inserted + lines[index:]
            seen += 1
    raise ValueError(f"no group {code!r} {value!r} #{nth}")


def comment(text: str) -> List[bytes]:
    return [b"999\n", text.encode("ascii") + b"\n"]


def with_comments(lines: List[bytes]) -> List[bytes]:
    lines = insert_before_nth(lines, b"9", b"$INSBASE", 0, comment("the drawing's base point"))
    lines = insert_before_nth(lines, b"0", b"LAYER", 1, comment("layers of the part"))
    lines = insert_before_nth(lines, b"0", b"BLOCK", 0, comment("blocks"))
    lines = insert_before_nth(lines, b"0", b"CIRCLE", 1, comment("the second hole"))
    return insert_before_end_of(lines, b"ENTITIES", comment("end of the entities"))


def set_header_value(lines: List[bytes], name: bytes, value: bytes) -> List[bytes]:
    for index in range(0, len(lines) - 1, 2):
        if lines[index].strip() == b"9" and lines[index + 1].strip() == name:
            lines = list(lines)
            lines[index + 3] = value + b"\n"
            return lines
    raise ValueError(f"no header variable {name!r}")


def crlf(lines: List[bytes]) -> List[bytes]:
    return [line[:-1] + b"\r\n" if line.endswith(b"\n") and not line.endswith(b"\r\n") else line for line in lines]


# -- the drawings ----------------------------------------------------------------------

def all_entities(folder: str, release: str):
    r12 = release == "R12"
    doc = ezdxf.new(release)
    msp = doc.modelspace()
    part(msp, r12)
    paper(doc)
    edit = table_groups(doc, msp) if release >= "R2007" else None
    name = os.path.join(folder, f"all-{release.lower()}")
    doc.saveas(name + ".dxf")
    lines = with_comments(read_lines(name + ".dxf"))
    if edit:
        lines = edit(lines)
    write_lines(name + ".dxf", lines)
    write_lines(name + "-crlf.dxf", crlf(lines))


def korean(folder: str):
    doc = ezdxf.new("R2000")
    doc.encoding = "cp949"  # $DWGCODEPAGE ANSI_949
    doc.layers.add("구멍", color=1)
    doc.layers.add("외곽선", color=7)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (100, 0), (100, 60), (0, 60)], close=True, dxfattribs={"layer": "외곽선"})
    for centre in HOLES:
        msp.add_circle(centre, 3, dxfattribs={"layer": "구멍"})
    msp.add_text("플랜지 판 FP-104", dxfattribs={"layer": "외곽선", "height": 4, "insert": (0, 64)})
    msp.add_mtext("재질 SS400\\P두께 12", dxfattribs={"layer": "외곽선", "char_height": 3, "insert": (60, 75)})
    doc.saveas(os.path.join(folder, "korean-949.dxf"))


def small_handseed(folder: str, release: str):
    doc = ezdxf.new(release)
    msp = doc.modelspace()
    for centre in HOLES:
        msp.add_circle(centre, 3)
    msp.add_line((0, 0), (100, 0))
    path = os.path.join(folder, f"small-handseed-{release.lower()}.dxf")
    doc.saveas(path)
    write_lines(path, set_header_value(read_lines(path), b"$HANDSEED", b"20"))


def comment_first(folder: str):
    doc = ezdxf.new("R2000")
    for centre in HOLES:
        doc.modelspace().add_circle(centre, 2.5)
    path = os.path.join(folder, "comment-first-r2000.dxf")
    doc.saveas(path)
    write_lines(path, comment("written by a program of its own") + comment("second comment") + read_lines(path))


def r12_no_handles(folder: str):
    doc = ezdxf.new("R12")
    hole = doc.blocks.new("HOLE")
    hole.add_circle((0, 0), 2)
    msp = doc.modelspace()
    for centre in HOLES:
        msp.add_circle(centre, 3)
    msp.add_blockref("HOLE", (50, 40))
    msp.add_polyline2d([(0, 0), (100, 0), (100, 60), (0, 60)], close=True)
    path = os.path.join(folder, "r12-no-handles.dxf")
    doc.saveas(path)
    lines = set_header_value(read_lines(path), b"$HANDLING", b"     0")
    kept = []
    in_header = True
    for index in range(0, len(lines) - 1, 2):
        code, value = lines[index].strip(), lines[index + 1].strip()
        if code == b"0" and value == b"ENDSEC":
            in_header = False
        if in_header and code == b"9" and value == b"$HANDSEED":
            continue  # a handle-less file has no $HANDSEED: the name here, its 5 group below
        if code in (b"5", b"105"):
            continue
        kept += lines[index:index + 2]
    write_lines(path, kept)


def r12_entities_only(folder: str):
    groups = [(0, "SECTION"), (2, "ENTITIES")]
    for x, y in HOLES:
        groups += [(0, "CIRCLE"), (8, "0"), (10, f"{x}.0"), (20, f"{y}.0"), (30, "0.0"), (40, "3.0")]
    groups += [(0, "LINE"), (8, "0"), (10, "0.0"), (20, "0.0"), (30, "0.0"), (11, "100.0"), (21, "0.0"),
               (31, "0.0"), (0, "ENDSEC"), (0, "EOF")]
    write_lines(os.path.join(folder, "r12-entities-only.dxf"), encode(groups))


def no_circles(folder: str):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (100, 0), (100, 60), (0, 60)], close=True)
    msp.add_arc((50, 30), 10, 0, 180)
    msp.add_text("no holes", dxfattribs={"height": 3, "insert": (5, 5)})
    doc.saveas(os.path.join(folder, "no-circles-r2000.dxf"))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for release in RELEASES:
        all_entities(folder, release)
    korean(folder)
    small_handseed(folder, "R2000")
    small_handseed(folder, "R12")
    comment_first(folder)
    r12_no_handles(folder)
    r12_entities_only(folder)
    no_circles(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
