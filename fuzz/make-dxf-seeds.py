#!/usr/bin/python3
"""Writes the seed drawings of the dxf fuzzer: small drawings of our own, made by ezdxf
(Debian's python3-ezdxf, hence /usr/bin/python3), plus a few written by hand for what
ezdxf never writes (a stray ENDSEC in the header, a binary DXF, a DWG, nesting beyond
the limit, an array of more cells than the limit, broken groups).

Most seeds are trimmed to what the reader looks at (the header's $ACADVER and
$DWGCODEPAGE, the layer table, the blocks and the entities), so that the fuzzer's
mutations land there; two keep every section as ezdxf writes it.
Usage: fuzz/make-dxf-seeds.py [FOLDER]   (default fuzz/corpus/dxf)
"""
import io
import math
import os
import sys

import ezdxf

KEPT_HEADER = {"$ACADVER", "$DWGCODEPAGE", "$INSBASE"}


def pairs_of(text):
    lines = text.splitlines()
    return [(lines[i].strip(), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


def trimmed(text):
    """The header variables the reader reads, the LAYER table, BLOCKS and ENTITIES."""
    out = []
    pairs = pairs_of(text)
    i = 0
    while i < len(pairs):
        code, value = pairs[i]
        if code == "0" and value == "SECTION":
            name = pairs[i + 1][1]
            end = i
            while pairs[end] != ("0", "ENDSEC"):
                end += 1
            body = pairs[i + 2:end]
            if name == "HEADER":
                body = header_kept(body)
            elif name == "TABLES":
                body = layer_table_of(body)
            elif name not in ("BLOCKS", "ENTITIES"):
                body = None
            if body is not None:
                out += [("0", "SECTION"), ("2", name)] + body + [("0", "ENDSEC")]
            i = end + 1
            continue
        out.append((code, value))
        i += 1
    return "".join(f"{code}\n{value}\n" for code, value in out)


def header_kept(body):
    kept, keep = [], False
    for code, value in body:
        if code == "9":
            keep = value in KEPT_HEADER
        if keep:
            kept.append((code, value))
    return kept


def layer_table_of(body):
    kept, keep = [], False
    for index, (code, value) in enumerate(body):
        if code == "0" and value == "TABLE":
            keep = body[index + 1] == ("2", "LAYER")
        if keep:
            kept.append((code, value))
        if code == "0" and value == "ENDTAB":
            keep = False
    return kept


def text_of(doc):
    stream = io.StringIO()
    doc.write(stream)
    return stream.getvalue()


def plate_r12():
    """Lines, circles, arcs, points, a text and a 2D polyline with bulges."""
    doc = ezdxf.new("R12")
    doc.layers.new("OUTLINE", dxfattribs={"color": 1})
    doc.layers.new("HOLES", dxfattribs={"color": 3})
    msp = doc.modelspace()
    msp.add_polyline2d([(0, 0, 0), (80, 0, 0.4142135623730951), (100, 20, 0), (100, 60, 0), (0, 60, -0.5)],
                       format="xyb", close=True, dxfattribs={"layer": "OUTLINE"})
    for x, y, r in [(12.700000000000001, 12.7, 3.2), (50, 30, 10), (50, 30, 6), (87.3, 47.3, 3.2)]:
        msp.add_circle((x, y), r, dxfattribs={"layer": "HOLES"})
    msp.add_arc((50, 30), 14, 200, 340, dxfattribs={"color": 5})
    msp.add_line((-5, 30), (105, 30), dxfattribs={"linetype": "CONTINUOUS", "color": 256})
    msp.add_point((50, 30))
    msp.add_text("PLATE 1.5 mm", dxfattribs={"height": 2.5, "rotation": 90, "insert": (5, 5)})
    return doc


def flange_r2000():
    """LWPOLYLINE with bulges, a bolt circle, full and partial ellipses, MTEXT."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_lwpolyline([(-60, -60, 0), (60, -60, 1), (60, 60, 0), (-60, 60, -0.25)], format="xyb", close=True)
    for k in range(8):
        a = k * math.pi / 4
        msp.add_circle((40 * math.cos(a), 40 * math.sin(a)), 4.5)
    msp.add_circle((0, 0), 20)
    msp.add_ellipse((0, 0), major_axis=(30, 10), ratio=0.5)
    msp.add_ellipse((10, 5), major_axis=(0, -8), ratio=0.25, start_param=0.5, end_param=4.0)
    msp.add_mtext("{\\fArial|b1;FLANGE} DN 50\\PPN 16 \\U+00D8120", dxfattribs={"char_height": 3.5})
    msp.add_point((0, 0), dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_circle((5, 5), 2, dxfattribs={"extrusion": (0, 0, -1)})
    return doc


def inserts_r2010():
    """Nested blocks: rotated, mirrored, non-uniformly scaled, an array, a base point."""
    doc = ezdxf.new("R2010")
    hole = doc.blocks.new("HOLE", base_point=(1, 1))
    hole.add_circle((1, 1), 2.5, dxfattribs={"layer": "0", "color": 0})
    hole.add_arc((1, 1), 4, 0, 90)
    hole.add_line((-2, 1), (4, 1))
    row = doc.blocks.new("Row")
    for k in range(3):
        row.add_blockref("hole", (k * 10, 0), dxfattribs={"rotation": 30 * k})
    row.add_ellipse((0, 0), major_axis=(3, 0), ratio=0.5, start_param=0, end_param=math.pi)
    msp = doc.modelspace()
    doc.layers.new("PARTS", dxfattribs={"color": 4})
    msp.add_blockref("ROW", (0, 0), dxfattribs={"layer": "PARTS", "color": 2})
    msp.add_blockref("ROW", (0, 20), dxfattribs={"xscale": -1, "rotation": 45})
    msp.add_blockref("ROW", (0, 40), dxfattribs={"xscale": 2, "yscale": 0.5, "rotation": 10})
    grid = msp.add_blockref("HOLE", (50, 50))
    grid.grid(size=(3, 4), spacing=(7.5, 5))
    msp.add_blockref("MISSING", (0, 0))
    return doc


def korean_r2000():
    """ANSI_949: the texts and a layer name in code page 949."""
    doc = ezdxf.new("R2000")
    doc.encoding = "cp949"  # written as $DWGCODEPAGE ANSI_949
    doc.layers.new("구멍", dxfattribs={"color": 6})
    msp = doc.modelspace()
    msp.add_text("구멍 지름 6.6", dxfattribs={"height": 3, "layer": "구멍", "insert": (0, 0)})
    msp.add_mtext("판재 두께\\P3 mm", dxfattribs={"char_height": 2.5, "insert": (0, 10)})
    msp.add_circle((0, 0), 3.3, dxfattribs={"layer": "구멍"})
    return doc


def left_out_r2018():
    """Hatch, spline and face beside what the reader leaves out (a 3D polyline), a paper
    space entity, UTF-8 and escapes."""
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10)], is_closed=True)
    msp.add_spline([(0, 0), (5, 8), (10, 0), (15, -4)])
    msp.add_3dface([(0, 0, 0), (1, 0, 1), (1, 1, 0), (0, 1, 1)])
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)])
    msp.add_text("Ø 12 ±0.1 \\U+2300", dxfattribs={"height": 2})
    msp.add_line((0, 0), (10, 10))
    doc.layout("Layout1").add_line((0, 0), (297, 210))
    return doc


def whole_part_r2010():
    """Every 2D entity kind a part drawing holds (scripts/make-entities-drawing.py)."""
    import subprocess
    import tempfile
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts",
                          "make-entities-drawing.py")
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "whole.dxf")
        subprocess.run([sys.executable, script, path], check=True)
        with open(path, encoding="utf-8", newline="") as f:
            return f.read()


def hand_made():
    """What ezdxf does not write."""
    def section(name, body):
        return f"0\nSECTION\n2\n{name}\n{body}0\nENDSEC\n"

    def line(x1, y1, x2, y2):
        return f"0\nLINE\n8\n0\n10\n{x1}\n20\n{y1}\n11\n{x2}\n21\n{y2}\n"

    def nested(depth):
        blocks = "".join(
            f"0\nBLOCK\n2\nB{k}\n10\n0\n20\n0\n" + (f"0\nINSERT\n2\nB{k + 1}\n10\n1\n20\n0\n" if k < depth else
                                                   line(0, 0, 1, 1)) + "0\nENDBLK\n"
            for k in range(1, depth + 1))
        return section("BLOCKS", blocks) + section("ENTITIES", "0\nINSERT\n2\nB1\n10\n0\n20\n0\n") + "0\nEOF\n"

    header = "9\n$ACADVER\n1\nAC1009\n"
    return {
        "hand-stray-endsec-in-header.dxf":
            "999\nwritten by an old library\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
            "9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n" + section("ENTITIES", line(0, 0, 3, 4)) + "0\nEOF\n",
        "hand-comments-crlf-no-eof.dxf":
            (section("HEADER", header) + "999\nbetween sections\n" +
             section("ENTITIES", "0\nCIRCLE\n999\ninside\n8\nA\n10\n+1.5\n20\n-2E1\n40\n 3 \n")).replace("\n", "\r\n"),
        "hand-nested-16.dxf": nested(16),
        "hand-nested-17-refused.dxf": nested(17),
        "hand-inserts-itself-refused.dxf":
            section("BLOCKS", "0\nBLOCK\n2\nSELF\n0\nINSERT\n2\nself\n0\nENDBLK\n") +
            section("ENTITIES", "0\nINSERT\n2\nSELF\n") + "0\nEOF\n",
        "hand-array-beyond-limit-refused.dxf":
            section("BLOCKS", "0\nBLOCK\n2\nC\n" + "0\nCIRCLE\n10\n0\n20\n0\n40\n1\n0\nENDBLK\n") +
            section("ENTITIES", "0\nINSERT\n2\nC\n70\n4000\n71\n4000\n44\n1\n45\n1\n") + "0\nEOF\n",
        "hand-unknown-codepage.dxf":
            section("HEADER", "9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_9999\n") +
            section("ENTITIES", "0\nTEXT\n10\n0\n20\n0\n40\n1\n1\ncaf\xe9\n") + "0\nEOF\n",
        "hand-broken-number.dxf": section("ENTITIES", "0\nLINE\n10\n1.5.2\n") + "0\nEOF\n",
        "hand-broken-code.dxf": section("ENTITIES", "0\nLINE\nten\n1\n") + "0\nEOF\n",
        "hand-binary.dxf": "AutoCAD Binary DXF\r\n\x1a\x00",
        "hand-dwg.dxf": "AC1032\x00\x00\x00\x00\x00\x00",
        "hand-empty.dxf": "",
        "hand-tiny-bulge.dxf":
            section("ENTITIES", "0\nLWPOLYLINE\n90\n3\n70\n1\n10\n0\n20\n0\n42\n0.41421356231e-300\n"
                    "10\n80\n20\n0\n10\n80\n20\n50\n") + "0\nEOF\n",
        "hand-hatch-edges.dxf":
            section("ENTITIES", "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n"
                    "92\n1\n93\n4\n72\n1\n10\n0\n20\n0\n11\n4\n21\n0\n"
                    "72\n2\n10\n4\n20\n1\n40\n1\n50\n270\n51\n90\n73\n0\n"
                    "72\n3\n10\n2\n20\n2\n11\n-2\n21\n0\n40\n0.5\n50\n0\n51\n180\n73\n1\n"
                    "72\n4\n94\n3\n73\n0\n74\n0\n95\n8\n96\n4\n40\n0\n40\n0\n40\n0\n40\n0\n"
                    "40\n1\n40\n1\n40\n1\n40\n1\n10\n0\n20\n2\n10\n-1\n20\n1.5\n10\n-1\n20\n0.5\n"
                    "10\n0\n20\n0\n97\n0\n75\n1\n76\n1\n98\n0\n") + "0\nEOF\n",
    }


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "dxf")
    os.makedirs(folder, exist_ok=True)
    seeds = {
        "ezdxf-plate-r12.dxf": (plate_r12, False),
        "ezdxf-plate-r12-full.dxf": (plate_r12, True),
        "ezdxf-flange-r2000.dxf": (flange_r2000, False),
        "ezdxf-inserts-r2010.dxf": (inserts_r2010, False),
        "ezdxf-inserts-r2010-full.dxf": (inserts_r2010, True),
        "ezdxf-korean-r2000.dxf": (korean_r2000, False),
        "ezdxf-left-out-r2018.dxf": (left_out_r2018, False),
    }
    with open(os.path.join(folder, "ezdxf-whole-part-r2010.dxf"), "w", encoding="utf-8", newline="") as out:
        out.write(trimmed(whole_part_r2010()))
    for name, (make, full) in seeds.items():
        doc = make()
        text = text_of(doc)
        with open(os.path.join(folder, name), "wb") as out:
            # Before R2007 by the drawing's code page, as ezdxf writes a file.
            out.write(doc.encode(text if full else trimmed(text)))
    for name, text in hand_made().items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(text.encode("latin-1"))


if __name__ == "__main__":
    main()
