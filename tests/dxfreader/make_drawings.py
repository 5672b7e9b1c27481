#!/usr/bin/python3
"""Writes DXF drawings of our own with ezdxf, for the comparison of our reader with it:
what the parts library of the corpus lacks (POLYLINE/VERTEX, arrays, rotated, mirrored
and non-uniformly scaled inserts, texts in code pages and in UTF-8, ellipses, bulges).

    make_drawings.py OUTPUT-FOLDER
"""
import math
import os
import subprocess
import sys

import ezdxf

ezdxf.options.write_fixed_meta_data_for_testing = True


def shapes(layout, at=(0, 0), layer="0"):
    """One of each entity the reader keeps, around `at`."""
    x, y = at
    a = {"layer": layer}
    layout.add_line((x, y), (x + 20, y + 5), dxfattribs=a)
    layout.add_circle((x + 5, y + 5), 3, dxfattribs=a)
    layout.add_arc((x + 12, y + 4), 4, 30, 250, dxfattribs=a)
    layout.add_point((x + 1, y + 9), dxfattribs=a)
    outline = [(x, y + 12, 0.5), (x + 8, y + 12, -1), (x + 8, y + 18, 0), (x, y + 16, 0)]
    if layout.doc.dxfversion > "AC1009":
        layout.add_lwpolyline(outline, format="xyb", close=True, dxfattribs=a)
        layout.add_ellipse((x + 15, y + 15), major_axis=(4, 1.5), ratio=0.4, start_param=0.3, end_param=4.0,
                           dxfattribs=a)
    else:
        layout.add_polyline2d(outline, format="xyb", close=True, dxfattribs=a)
    layout.add_text("part", dxfattribs={**a, "insert": (x + 2, y + 20), "height": 1.5, "rotation": 10})


def polylines_r12(folder):
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    msp.add_polyline2d([(0, 0, 0.4), (10, 0, 0), (10, 10, -0.7), (0, 12, 0)], format="xyb")
    msp.add_polyline2d([(20, 0, 1), (30, 0, 0), (30, 8, 0.25), (20, 8, 0)], format="xyb", close=True)
    msp.add_polyline2d([(40, 0), (45, 5), (50, 0)])
    shapes(msp, (0, 30))
    doc.saveas(os.path.join(folder, "polylines-r12.dxf"))


def inserts_r2000(folder):
    doc = ezdxf.new("R2000")
    doc.layers.add("PARTS", color=3)
    doc.layers.add("HOLES", color=5)
    hole = doc.blocks.new("HOLE", base_point=(1, 1))
    hole.add_circle((1, 1), 0.8, dxfattribs={"layer": "HOLES"})
    hole.add_point((1, 1), dxfattribs={"color": 0})
    hole.add_arc((1, 1), 1.2, 350, 80)
    part = doc.blocks.new("PART", base_point=(5, 5))
    shapes(part)
    part.add_blockref("HOLE", (25, 5), dxfattribs={"rotation": 33, "xscale": 1.5, "yscale": 1.5})
    part.add_blockref("HOLE", (25, 15), dxfattribs={"xscale": -1})
    msp = doc.modelspace()
    placements = [
        {},
        {"rotation": 30},
        {"rotation": 90},
        {"rotation": 180, "xscale": 2, "yscale": 2},
        {"xscale": -1},
        {"yscale": -1, "rotation": 45},
        {"xscale": -1.5, "yscale": -1.5, "rotation": 270},
        {"xscale": 2, "yscale": 0.5, "rotation": 15},
        {"xscale": -1, "yscale": 3},
    ]
    for i, placement in enumerate(placements):
        msp.add_blockref("PART", (60 * (i % 3), 60 * (i // 3)), dxfattribs={"layer": "PARTS", **placement})
    grid = msp.add_blockref("HOLE", (200, 0), dxfattribs={"rotation": 45, "xscale": 2, "yscale": 2})
    grid.grid(size=(3, 4), spacing=(6, 5))
    grid = msp.add_blockref("PART", (200, 100), dxfattribs={"rotation": 20, "xscale": 0.5, "yscale": 0.8})
    grid.grid(size=(2, 3), spacing=(40, 30))
    doc.saveas(os.path.join(folder, "inserts-r2000.dxf"))


def ellipses_r2000(folder):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for i in range(12):
        angle = math.radians(30 * i)
        msp.add_ellipse((15 * i, 0), major_axis=(5 * math.cos(angle), 5 * math.sin(angle)), ratio=0.3 + 0.05 * i,
                        start_param=0.2 * i, end_param=0.2 * i + 1 + 0.4 * i)
        msp.add_ellipse((15 * i, 20), major_axis=(0, 4 + i), ratio=0.5)
    mirrored = msp.add_ellipse((0, 50), major_axis=(6, 2), ratio=0.5, start_param=0.5, end_param=2.5)
    mirrored.dxf.extrusion = (0, 0, -1)
    msp.add_arc((40, 50), 5, 10, 100, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_circle((60, 50), 5, dxfattribs={"extrusion": (0, 0, -1)})
    doc.saveas(os.path.join(folder, "ellipses-r2000.dxf"))


TEXTS = {
    "cp949": ["한글 텍스트", "구멍 지름 12.7", "플랜지"],
    "cp1251": ["Привет", "Отверстие"],
    "cp1253": ["Καλημέρα"],
    "cp932": ["日本語のテキスト"],
    "cp1252": ["Größe %%c12 ±0.1", "café"],
}


def code_page_texts(folder):
    for encoding, texts in TEXTS.items():
        doc = ezdxf.new("R2000")
        doc.encoding = encoding
        doc.layers.add(texts[0][:4], color=4)
        msp = doc.modelspace()
        for i, text in enumerate(texts):
            msp.add_text(text, dxfattribs={"insert": (0, 10 * i), "height": 2, "layer": texts[0][:4]})
            msp.add_mtext("{\\fArial|b0;" + text + "}\\P" + text, dxfattribs={"insert": (50, 10 * i), "char_height": 2})
        msp.add_line((0, 0), (100, 40))
        doc.saveas(os.path.join(folder, f"texts-{encoding}.dxf"))


def utf8_r2007(folder):
    doc = ezdxf.new("R2018")
    doc.layers.add("치수", color=1)
    msp = doc.modelspace()
    msp.add_text("한글 UTF-8 ✓ 😀", dxfattribs={"insert": (0, 0), "height": 2.5, "layer": "치수"})
    msp.add_mtext("첫 줄\\P{\\H2x;둘째} 줄 \\S1/2;", dxfattribs={"insert": (0, 20), "char_height": 2})
    msp.add_circle((30, 10), 5, dxfattribs={"layer": "치수"})
    doc.saveas(os.path.join(folder, "texts-utf8-r2018.dxf"))


def whole_part(folder):
    """Every 2D entity kind a part drawing holds, in R2010 and in R2000 (the example
    picture's drawing: scripts/make-entities-drawing.py)."""
    here = os.path.dirname(os.path.abspath(__file__))
    script = os.path.join(here, "..", "..", "scripts", "make-entities-drawing.py")
    for release in ("R2000", "R2010"):
        subprocess.run([sys.executable, script, "--release", release,
                        os.path.join(folder, f"whole-part-{release.lower()}.dxf")], check=True)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    polylines_r12(folder)
    inserts_r2000(folder)
    ellipses_r2000(folder)
    code_page_texts(folder)
    utf8_r2007(folder)
    whole_part(folder)


if __name__ == "__main__":
    main()
