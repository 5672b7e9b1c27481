"""Whether a DXF written by ryn-host keeps the drawing it loaded, as ezdxf reads both:
the input's layers with their colours, and after every INSERT of the input is expanded,
its lines, circles, arcs, ellipses, polylines, points and texts (each line of a text a
TEXT), with the same circles and the same characters. The output may hold more only
where the host drew: its DIMENSION entities and blocks, the origin marks (a circle and
two lines on layer 0 at each origin the journal has), dimensions at other angles, and
the host's sketch layers (figures are not told apart: no session with a drawing here
makes any)."""

import math
import os
import re
import sys
from collections import Counter
from typing import List

import ezdxf
from ezdxf.tools.text import plain_mtext, plain_text

import journal_drawing

# The reader's comparison with ezdxf expands inserts, and reads a file, as this does.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dxfreader"))
from compare_ezdxf import expand, read_ezdxf  # noqa: E402
HOST_LAYERS = {"sketch", "placed"}
KINDS = {"LINE": "line", "CIRCLE": "circle", "ARC": "arc", "ELLIPSE": "ellipse", "LWPOLYLINE": "polyline",
         "POLYLINE": "polyline", "POINT": "point", "TEXT": "text", "MTEXT": "text"}


_ESCAPE = re.compile(r"\\U\+([0-9A-Fa-f]{4})(?:\\U\+([0-9A-Fa-f]{4}))?")


def decoded(text: str) -> str:
    """\\U+XXXX escapes as their characters, a surrogate pair of them as one (ezdxf's own
    decoder takes upper-case digits only and no pairs)."""
    def character(match):
        high, low = int(match[1], 16), int(match[2], 16) if match[2] else None
        if 0xD800 <= high < 0xDC00 and low is not None and 0xDC00 <= low < 0xE000:
            return chr(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00))
        return chr(high) + (chr(low) if low is not None else "")
    return _ESCAPE.sub(character, text)


def text_lines(e) -> List[str]:
    """A TEXT's or MTEXT's characters, line by line, without empty lines."""
    if e.dxftype() == "MTEXT":
        lines = plain_mtext(decoded(e.text), split=True)
    else:
        lines = [plain_text(decoded(e.dxf.text))]
    return [line.replace("\t", " ") for line in lines if line]


def circle_of(e):
    centre = e.ocs().to_wcs(e.dxf.center)  # a mirrored insert turns a circle's extrusion round
    return (centre.x, centre.y, e.dxf.radius)


def unmatched(circles, others, tolerance):
    """The circles with no circle of `others` within the tolerance, each other used once."""
    left = list(others)
    missing = []
    for circle in circles:
        for i, other in enumerate(left):
            if all(abs(a - b) <= tolerance for a, b in zip(circle, other)):
                del left[i]
                break
        else:
            missing.append(circle)
    return missing, left


def origin_marks(journal_path):
    return {dimension.origin for dimension in journal_drawing.finished_dimensions(journal_path)}


def is_origin_mark(e, origins) -> bool:
    if e.dxf.layer != "0" or e.dxf.get("color") != 7:
        return False
    if e.dxftype() == "CIRCLE":
        return (e.dxf.center.x, e.dxf.center.y) in origins
    if e.dxftype() == "LINE":
        middle = (e.dxf.start + e.dxf.end) / 2
        return any(math.isclose(middle.x, x, abs_tol=1e-9) and math.isclose(middle.y, y, abs_tol=1e-9)
                   for x, y in origins)
    return False


class Tally:
    """What a drawing holds of the kinds kept: counts by kind (a text by its lines), its
    text lines, its circles."""

    def __init__(self):
        self.kinds, self.texts, self.circles = Counter(), Counter(), []

    def add(self, e):
        kind = KINDS[e.dxftype()]
        if kind == "text":
            self.texts.update(text_lines(e))
            self.kinds["text"] += len(text_lines(e))
        else:
            self.kinds[kind] += 1
        if kind == "circle":
            self.circles.append(circle_of(e))


def check(input_path: str, output_path: str, journal_path: str) -> List[str]:
    source, written = read_ezdxf(input_path)[0], ezdxf.readfile(output_path)
    problems = []
    layers = {layer.dxf.name.lower(): layer for layer in written.layers}
    for layer in source.layers:
        kept = layers.get(layer.dxf.name.lower())
        if kept is None:
            problems.append(f"[drawing] its layer {layer.dxf.name!r} is missing")
        elif abs(kept.dxf.color) != abs(layer.dxf.color):
            problems.append(f"[drawing] layer {layer.dxf.name!r} has colour {kept.dxf.color}, "
                            f"not the drawing's {layer.dxf.color}")

    drawing = Tally()
    for e in expand(source.modelspace()):
        if e.dxftype() in KINDS:
            drawing.add(e)
    xs = [x for cx, _, r in drawing.circles for x in (cx - r, cx + r)]
    ys = [y for _, cy, r in drawing.circles for y in (cy - r, cy + r)]
    size = max(max(xs) - min(xs), max(ys) - min(ys)) if xs else 1.0

    origins = origin_marks(journal_path)
    angles = Counter("angle " + journal_drawing.value_text(d.angle)
                     for d in journal_drawing.finished_dimensions(journal_path) if d.angle not in (0, 90))
    found = Tally()
    for e in written.modelspace():
        # The host's own: its sketch layers, the origin marks, a dimension at another angle
        # (a dashed line and its text).
        if not (e.dxftype() not in KINDS or e.dxf.layer in HOST_LAYERS or is_origin_mark(e, origins) or
                e.dxf.get("linetype") == "DASHED"):
            found.add(e)
    found_texts = found.texts - angles
    found_kinds = found.kinds - Counter(text=sum(angles.values()))
    kinds, texts = drawing.kinds + Counter(), drawing.texts
    if found_kinds != kinds:
        problems.append(f"[drawing] the output holds {dict(found_kinds)}, the drawing {dict(kinds)}")
    # Within 1e-9 of the drawing's size, as the reader's comparison with ezdxf.
    missing, extra = unmatched(drawing.circles, found.circles, max(size, 1.0) * 1e-9)
    if missing or extra:
        problems.append(f"[drawing] circles of the drawing not in the output: {missing[:5]}, "
                        f"circles in it not the drawing's: {extra[:5]}")
    if found_texts != texts:
        problems.append(f"[drawing] texts missing: {sorted((texts - found_texts).elements())}, "
                        f"texts not the drawing's: {sorted((found_texts - texts).elements())}")
    return problems


def characters(input_path: str) -> Counter:
    """The characters of the drawing's texts but blanks, as a rendering of it shows them
    (one that splits words where the font changes, between Hangul and Latin, still shows
    every character)."""
    return Counter(c for e in expand(read_ezdxf(input_path)[0].modelspace()) if e.dxftype() in ("TEXT", "MTEXT")
                   for line in text_lines(e) for c in line if not c.isspace())
