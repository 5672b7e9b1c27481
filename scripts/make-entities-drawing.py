#!/usr/bin/env python3
"""Writes a part drawing that holds every 2D entity kind our reader draws, as ezdxf
(Debian's python3-ezdxf, under Debian's own python3) writes them with its standard
setup: a 100 x 60 outline with four holes, a spline edge by fit points and one by
control points with weights, a pocket filled solid with an island, a hatched web, a
SOLID, a TRACE and a flat 3DFACE, a linear DIMENSION with its block, a LEADER and an
MLEADER with their texts, a title block inserted with its part number as an ATTRIB and a
constant ATTDEF, a WIPEOUT and an IMAGE frame, a two-line MTEXT, and an ACAD_TABLE (which
ezdxf cannot make: written as raw groups around a block of its lines and texts).

    /usr/bin/python3 scripts/make-entities-drawing.py [--release R2000|R2010|R2018] OUTPUT.dxf
"""
import sys

import ezdxf
from ezdxf.math import Vec2

ezdxf.options.write_fixed_meta_data_for_testing = True  # the same file from every run


def outline(msp):
    msp.add_lwpolyline([(0, 0, 0), (100, 0, 0), (100, 52, 0.4142135623730951), (92, 60, 0), (0, 60, 0)],
                       format="xyb", close=True, dxfattribs={"layer": "OUTLINE"})
    for x in (15, 35, 55, 75):
        msp.add_circle((x, 20), 3, dxfattribs={"layer": "HOLES"})


def curves(msp):
    msp.add_spline([(0, 60), (-8, 45), (-4, 30), (-10, 15), (0, 0)], dxfattribs={"layer": "OUTLINE"})
    msp.add_rational_spline([(100, 52), (112, 48), (106, 34), (114, 20), (100, 0)], [1, 2, 0.5, 2, 1],
                            degree=3, dxfattribs={"layer": "OUTLINE", "color": 3})


def hatches(msp):
    pocket = msp.add_hatch(color=5, dxfattribs={"layer": "POCKET"})
    pocket.set_solid_fill(color=5)
    pocket.paths.add_polyline_path([(60, 35), (90, 35), (90, 50, 0.5), (60, 50)], is_closed=True)
    island = pocket.paths.add_edge_path()
    island.add_line((66, 39), (72, 39))
    island.add_arc((72, 42.5), 3.5, -90, 90)
    island.add_line((72, 46), (69, 46))
    island.add_ellipse((69, 44), (-3, 0), 2 / 3, 0, 180)
    island.add_spline(fit_points=[(66, 44), (65, 42), (66, 39)])
    web = msp.add_hatch(color=8, dxfattribs={"layer": "POCKET"})
    web.set_pattern_fill("ANSI31", scale=0.5)
    web.paths.add_polyline_path([(8, 35), (40, 35), (40, 50), (8, 50)], is_closed=True)


def solids(msp):
    msp.add_solid([(45, 40), (52, 40), (45, 47), (52, 47)], dxfattribs={"color": 1})
    msp.add_trace([(8, 5), (40, 5), (8, 7), (40, 7)], dxfattribs={"color": 6})
    msp.add_3dface([(60, 5), (90, 5), (90, 12), (60, 12)], dxfattribs={"color": 4})


def annotations(doc, msp):
    dim = msp.add_linear_dim(base=(50, 70), p1=(0, 60), p2=(100, 60), dimstyle="Standard",
                             override={"dimtxt": 2.5, "dimasz": 2.5, "dimexe": 1.25, "dimexo": 0.625,
                                       "dimgap": 0.625, "dimtad": 1},
                             dxfattribs={"layer": "DIMENSIONS"})
    dim.render()
    msp.add_leader([(75, 23), (85, 28), (95, 28)], dxfattribs={"layer": "NOTES"})
    msp.add_mtext("4 x %%c6", dxfattribs={"layer": "NOTES", "char_height": 2.5, "insert": (96, 29)})
    ml = msp.add_multileader_mtext("Standard")
    ml.set_content("POCKET 2 DEEP", char_height=2.5)
    ml.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [Vec2(80, 42)])
    ml.build(insert=Vec2(110, 62))
    note = msp.add_mtext("BREAK ALL EDGES\\PMATERIAL: AL 6061", dxfattribs={"layer": "NOTES", "char_height": 3})
    note.set_location((0, -8))


def title_block(doc, msp):
    block = doc.blocks.new("TITLE")
    block.add_lwpolyline([(0, 0), (60, 0), (60, 16), (0, 16)], close=True)
    block.add_line((0, 8), (60, 8))
    block.add_attdef("PARTNO", (2, 10), dxfattribs={"height": 3.5})
    block.add_attdef("COMPANY", (2, 2), text="ORDINATE WORKS", dxfattribs={"height": 3.5, "flags": 2})
    insert = msp.add_blockref("TITLE", (110, -24), dxfattribs={"layer": "TITLE"})
    insert.add_attrib("PARTNO", "OM-0026", (112, -14), dxfattribs={"height": 3.5})


def frames(doc, msp):
    msp.add_wipeout([(20, 52), (34, 52), (34, 57), (20, 57)])
    image_def = doc.add_image_def("logo.png", size_in_pixel=(64, 32))
    msp.add_image(image_def, insert=(110, -6), size_in_units=(16, 8), dxfattribs={"layer": "TITLE"})


def table_block(doc):
    """The lines and texts of a 2 x 2 table, as a CAD program draws it into *T blocks."""
    block = doc.blocks.new_anonymous_block(type_char="T")
    for y in (0, -6, -12):
        block.add_line((0, y), (40, y))
    for x in (0, 20, 40):
        block.add_line((x, 0), (x, -12))
    for row, texts in enumerate((("HOLE", "DIA"), ("A", "6"))):
        for column, text in enumerate(texts):
            block.add_mtext(text, dxfattribs={"insert": (column * 20 + 2, -row * 6 - 1.5), "char_height": 2.5})
    return block.name


def with_table(text, block_name, owner):
    """The file's text with an ACAD_TABLE of the block at (-50, 60) at the end of ENTITIES."""
    groups = ["0", "ACAD_TABLE", "5", "FFFF0", "330", owner, "100", "AcDbEntity", "8", "TABLE",
              "100", "AcDbBlockReference", "2", block_name, "10", "-50.0", "20", "60.0", "30", "0.0",
              "100", "AcDbTable", "280", "0", "11", "1.0", "21", "0.0", "31", "0.0", "90", "22",
              "91", "2", "92", "2", "141", "6.0", "141", "6.0", "142", "20.0", "142", "20.0"]
    for cell in ("HOLE", "DIA", "A", "6"):
        groups += ["171", "1", "172", "0", "173", "0", "174", "0", "175", "1", "176", "1", "91", "0",
                   "178", "0", "145", "0.0", "92", "0", "301", "CELL_VALUE", "93", "6", "90", "4", "1", cell,
                   "94", "0", "300", "", "302", cell, "304", "ACVALUE_END"]
    table = "".join(f"{g}\n" for g in groups)
    entities = text.index("ENTITIES\n")
    end = text.index("\n  0\nENDSEC\n", entities)
    return text[:end + 1] + table.replace("\n", "\n", -1) + text[end + 1:]


def main(arguments):
    release = "R2010"
    if len(arguments) == 3 and arguments[0] == "--release":
        release, arguments = arguments[1], arguments[2:]
    if len(arguments) != 1 or release not in ("R2000", "R2010", "R2018"):
        print(__doc__, file=sys.stderr)
        return 2
    doc = ezdxf.new(release, setup=True)
    for name, colour in (("OUTLINE", 7), ("HOLES", 1), ("POCKET", 5), ("DIMENSIONS", 2), ("NOTES", 3),
                         ("TITLE", 7), ("TABLE", 2)):
        doc.layers.add(name, color=colour)
    msp = doc.modelspace()
    outline(msp)
    curves(msp)
    hatches(msp)
    solids(msp)
    annotations(doc, msp)
    title_block(doc, msp)
    frames(doc, msp)
    name = table_block(doc)
    owner = msp.block_record.dxf.handle
    doc.layout().add_text("PAPER SPACE NOTE", dxfattribs={"height": 5})
    doc.saveas(arguments[0])
    with open(arguments[0], encoding="utf-8", newline="") as f:
        text = f.read()
    with open(arguments[0], "w", encoding="utf-8", newline="") as f:
        f.write(with_table(text, name, owner))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
