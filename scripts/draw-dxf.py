#!/usr/bin/python3
"""Draws a DXF file with ezdxf's drawing add-on (matplotlib, Agg backend) into a PNG,
on white, the way the file's own layer colours say.

    scripts/draw-dxf.py DRAWING.dxf PICTURE.png

Run it with Debian's python3 (python3-ezdxf, python3-matplotlib); scripts/draw-dxf.sh
draws the plate for docs/dxf.md.
"""

import logging
import sys

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as pyplot
    import ezdxf
    from ezdxf.addons.drawing import Frontend, RenderContext
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
    from ezdxf.addons.drawing.properties import LayoutProperties
except ImportError as missing:
    sys.exit(f"draw-dxf.py: {missing} (Debian: apt-get install python3-ezdxf python3-matplotlib)")


def main(arguments):
    if len(arguments) != 2:
        sys.exit(__doc__)
    source, picture = arguments
    # The file names a CAD font (arial.ttf) that this machine may not have; matplotlib
    # then takes its own sans-serif, saying so for every text.
    logging.getLogger("matplotlib.font_manager").setLevel(logging.ERROR)
    doc = ezdxf.readfile(source)
    layout = doc.modelspace()
    context = RenderContext(doc)
    properties = LayoutProperties.from_layout(layout)
    properties.set_colors("#ffffff")
    figure = pyplot.figure(figsize=(9, 6))
    axes = figure.add_axes([0, 0, 1, 1])
    Frontend(context, MatplotlibBackend(axes)).draw_layout(layout, finalize=True, layout_properties=properties)
    # Texts do not count when matplotlib fits the view: the file's extents take them in.
    (min_x, min_y, _), (max_x, max_y, _) = doc.header["$EXTMIN"], doc.header["$EXTMAX"]
    room = 0.06 * max(max_x - min_x, max_y - min_y)
    axes.set_xlim(min_x - room, max_x + room)
    axes.set_ylim(min_y - room, max_y + room)
    figure.savefig(picture, dpi=100, facecolor="#ffffff", metadata={"Software": None})
    print(f"{source} drawn into {picture}")


if __name__ == "__main__":
    main(sys.argv[1:])
