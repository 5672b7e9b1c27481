#!/usr/bin/env python3
"""Writes examples/part.dxf: a flange plate of our own, drawn by ezdxf (Debian's
python3-ezdxf, run under Debian's own python3), as another CAD program would hand it
over: a 160 x 100 plate with rounded corners, a bore with a counterbore around it, six
bolt holes on a pitch circle (one block, inserted turned to each), four mounting holes
(one block with its counterbore, inserted as a 2 x 2 array), two dowel holes, a slot,
centre lines, and its title and material note (Korean, code page 949).
examples/dimension-holes.session dimensions every hole of it with one pick-centres.

    /usr/bin/python3 scripts/make-example-part.py [OUTPUT]   (default: examples/part.dxf)
"""
import math
import os
import sys

import ezdxf

ezdxf.options.write_fixed_meta_data_for_testing = True  # the same file from every run

WIDTH, HEIGHT, CORNER = 160.0, 100.0, 8.0
BORE = (80.0, 50.0)
PITCH_RADIUS = 38.0
# tan(90 degrees / 4): a quarter circle as a polyline segment.
QUARTER = math.tan(math.pi / 8)


def outline(msp):
    w, h, r = WIDTH, HEIGHT, CORNER
    points = [(r, 0, 0), (w - r, 0, QUARTER), (w, r, 0), (w, h - r, QUARTER), (w - r, h, 0),
              (r, h, QUARTER), (0, h - r, 0), (0, r, QUARTER)]
    msp.add_lwpolyline(points, format="xyb", close=True, dxfattribs={"layer": "OUTLINE"})


def centre_cross(block, half):
    block.add_line((-half, 0), (half, 0), dxfattribs={"layer": "CENTER"})
    block.add_line((0, -half), (0, half), dxfattribs={"layer": "CENTER"})


def main(arguments):
    here = os.path.dirname(os.path.abspath(__file__))
    output = arguments[0] if arguments else os.path.join(here, "..", "examples", "part.dxf")
    doc = ezdxf.new("R2000")
    doc.encoding = "cp949"  # ANSI_949
    doc.header["$INSUNITS"] = 4  # millimetres
    doc.layers.add("OUTLINE", color=7)
    doc.layers.add("HOLES", color=1)
    doc.layers.add("CENTER", color=4)
    doc.layers.add("TEXT", color=3)
    msp = doc.modelspace()
    outline(msp)

    msp.add_circle(BORE, 20.0, dxfattribs={"layer": "HOLES"})
    msp.add_circle(BORE, 28.0, dxfattribs={"layer": "HOLES"})  # the counterbore: the same centre
    msp.add_line((BORE[0] - 34, BORE[1]), (BORE[0] + 34, BORE[1]), dxfattribs={"layer": "CENTER"})
    msp.add_line((BORE[0], BORE[1] - 34), (BORE[0], BORE[1] + 34), dxfattribs={"layer": "CENTER"})
    msp.add_circle(BORE, PITCH_RADIUS, dxfattribs={"layer": "CENTER", "color": 8})

    bolt = doc.blocks.new("BOLT_M8")
    bolt.add_circle((0, 0), 4.5, dxfattribs={"layer": "HOLES"})
    centre_cross(bolt, 6.5)
    for k in range(6):
        angle = 30.0 + 60.0 * k
        at = (BORE[0] + PITCH_RADIUS * math.cos(math.radians(angle)),
              BORE[1] + PITCH_RADIUS * math.sin(math.radians(angle)))
        msp.add_blockref("BOLT_M8", at, dxfattribs={"rotation": angle, "layer": "HOLES"})

    mount = doc.blocks.new("MOUNT_M6", base_point=(-2.0, -2.0))
    mount.add_circle((-2.0, -2.0), 3.3, dxfattribs={"layer": "HOLES"})
    mount.add_circle((-2.0, -2.0), 5.5, dxfattribs={"layer": "HOLES"})
    msp.add_blockref("MOUNT_M6", (12.0, 12.0), dxfattribs={
        "layer": "HOLES", "column_count": 2, "row_count": 2,
        "column_spacing": WIDTH - 24.0, "row_spacing": HEIGHT - 24.0})

    msp.add_circle((30.0, 82.0), 2.5, dxfattribs={"layer": "HOLES"})
    msp.add_circle((130.0, 18.0), 2.5, dxfattribs={"layer": "HOLES"})
    # A slot 24 long, 6 wide: not a circle, so no centre to pick.
    msp.add_lwpolyline([(122.0, 80.0, 0), (138.0, 80.0, 1.0), (138.0, 86.0, 0), (122.0, 86.0, 1.0)],
                       format="xyb", close=True, dxfattribs={"layer": "HOLES"})

    msp.add_text("FLANGE PLATE FP-160", dxfattribs={"layer": "TEXT", "height": 4.0, "insert": (0.0, 106.0)})
    msp.add_text("재질 SS400, 두께 12", dxfattribs={"layer": "TEXT", "height": 3.0, "insert": (100.0, 106.0)})
    doc.saveas(output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
