#!/usr/bin/python3
"""Writes the large drawing of the DXF reading benchmark (docs/performance.md) with ezdxf
(Debian's python3-ezdxf, hence /usr/bin/python3): an R2000 file of about 50 MB with
lines, LWPOLYLINEs (some with bulges) and 100,000 circles in nested inserts (a hole
block, a plate of 10 x 10 of them with its outline, a sheet of 10 plates, rotated and
mirrored, and 100 sheets in the model space, every tenth one an array of 1 x 1).
The same file every time: one seeded generator.
Usage: bench/make-large-drawing.py OUT.dxf
"""
import random
import sys

import ezdxf

LINES = 150_000
POLYLINES = 20_000
VERTICES = 24


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: bench/make-large-drawing.py OUT.dxf")
    rng = random.Random(20)
    doc = ezdxf.new("R2000")
    for name, colour in (("OUTLINE", 1), ("HOLES", 3), ("HATCHING", 8), ("CONTOURS", 5)):
        doc.layers.new(name, dxfattribs={"color": colour})

    hole = doc.blocks.new("HOLE")
    hole.add_circle((0, 0), 3.3, dxfattribs={"layer": "HOLES"})

    plate = doc.blocks.new("PLATE", base_point=(5, 5))
    plate.add_lwpolyline([(0, 0, 0), (110, 0, 0), (110, 110, 0.4142135623730951), (0, 110, 0)], format="xyb",
                         close=True, dxfattribs={"layer": "OUTLINE"})
    for row in range(10):
        for column in range(10):
            plate.add_blockref("HOLE", (10 + 10 * column, 10 + 10 * row))

    sheet = doc.blocks.new("SHEET")
    for k in range(10):
        sheet.add_blockref("PLATE", (130 * (k % 5), 130 * (k // 5)),
                           dxfattribs={"rotation": 90 * (k % 4), "xscale": -1 if k % 3 == 0 else 1})

    msp = doc.modelspace()
    for k in range(100):
        ref = msp.add_blockref("SHEET", (700 * (k % 10), 300 * (k // 10)), dxfattribs={"rotation": 0.5 * k})
        if k % 10 == 0:
            ref.grid(size=(1, 1), spacing=(0, 0))

    for _ in range(LINES):
        x, y = rng.uniform(0, 7000), rng.uniform(0, 3000)
        msp.add_line((x, y), (x + rng.uniform(-50, 50), y + rng.uniform(-50, 50)),
                     dxfattribs={"layer": "HATCHING"})
    for _ in range(POLYLINES):
        x, y = rng.uniform(0, 7000), rng.uniform(0, 3000)
        points = [(x + rng.uniform(-40, 40), y + rng.uniform(-40, 40), rng.choice((0, 0, 0, 0.5, -0.25)))
                  for _ in range(VERTICES)]
        msp.add_lwpolyline(points, format="xyb", close=rng.random() < 0.5, dxfattribs={"layer": "CONTOURS"})
    doc.saveas(sys.argv[1])


if __name__ == "__main__":
    main()
