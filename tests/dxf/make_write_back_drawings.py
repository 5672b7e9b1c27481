#!/usr/bin/python3
"""Writes DXF drawings of our own with ezdxf for ryn-host --drawing to write back:

- korean-949.dxf (R2000, ANSI_949): Korean layer names and texts (one an MTEXT of two
  lines), a drawing layer "3" that the session's dimensions share, a layer "0" of its
  own colour, entities in colours other than their layer's, circles (two concentric,
  two in a turned block, a 2 x 2 array of a block with a base point), an arc, an
  ellipse, a polyline with bulges, a point, and a text with "%" and a backslash;
- mixed-r2018.dxf (R2018, UTF-8): Korean and Thai, which no one code page holds, so
  the output escapes one of them as \\U+XXXX.

    make_write_back_drawings.py OUTPUT-FOLDER
"""
import os
import sys

import ezdxf

ezdxf.options.write_fixed_meta_data_for_testing = True


def korean(folder):
    doc = ezdxf.new("R2000")
    doc.encoding = "cp949"  # ANSI_949
    doc.layers.get("0").color = 2
    doc.layers.add("외곽선", color=7)
    doc.layers.add("구멍", color=1)
    doc.layers.add("3", color=5)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0, 0), (120, 0, 0.4142135623730951), (130, 10, 0), (130, 80, 0), (0, 80, 0)],
                       format="xyb", close=True, dxfattribs={"layer": "외곽선"})
    msp.add_circle((65, 40), 15, dxfattribs={"layer": "구멍"})
    msp.add_circle((65, 40), 20, dxfattribs={"layer": "구멍", "color": 6})  # the same centre
    msp.add_circle((12.7, 12.700000000000001), 3, dxfattribs={"layer": "구멍"})
    hole = doc.blocks.new("구멍-M5", base_point=(1, 1))
    hole.add_circle((1, 1), 2.75, dxfattribs={"layer": "구멍"})
    hole.add_line((-3, 1), (5, 1), dxfattribs={"layer": "3"})
    msp.add_blockref("구멍-M5", (100, 60), dxfattribs={"rotation": 30})
    msp.add_blockref("구멍-M5", (20, 60), dxfattribs={"rotation": 150, "xscale": -1})
    msp.add_blockref("구멍-M5", (30, 20), dxfattribs={
        "column_count": 2, "row_count": 2, "column_spacing": 15, "row_spacing": 10})
    msp.add_arc((65, 40), 25, 20, 160, dxfattribs={"layer": "3"})
    msp.add_ellipse((100, 20), major_axis=(8, 2), ratio=0.5, dxfattribs={"layer": "3"})
    msp.add_point((5, 75), dxfattribs={"layer": "0"})
    msp.add_text("플랜지 판 FP-130", dxfattribs={"layer": "외곽선", "height": 4, "insert": (0, 84)})
    msp.add_text("구멍 지름 12.7 (50%% 검사)", dxfattribs={"layer": "구멍", "height": 2.5, "insert": (70, 84),
                                                      "rotation": 5})
    msp.add_text("C:\\도면\\판.dxf", dxfattribs={"layer": "0", "height": 2, "insert": (0, -6)})
    msp.add_mtext("재질 SS400\\P두께 12", dxfattribs={"layer": "3", "char_height": 3, "insert": (90, 75)})
    doc.saveas(os.path.join(folder, "korean-949.dxf"))


def mixed(folder):
    doc = ezdxf.new("R2018")
    doc.layers.add("구멍", color=3)
    msp = doc.modelspace()
    for x in (10, 30, 50):
        msp.add_circle((x, 10), 4, dxfattribs={"layer": "구멍"})
    msp.add_text("한글과 ไทย", dxfattribs={"layer": "구멍", "height": 3, "insert": (5, 20)})
    doc.saveas(os.path.join(folder, "mixed-r2018.dxf"))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    os.makedirs(sys.argv[1], exist_ok=True)
    korean(sys.argv[1])
    mixed(sys.argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
