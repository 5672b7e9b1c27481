#!/usr/bin/python3
"""Compares what our DXF reader (dxf-dump) makes of DXF files with what ezdxf reads.

    compare_ezdxf.py DXF-DUMP FILE...

For each file, after every INSERT, DIMENSION and ACAD_TABLE is expanded (ezdxf:
multi_insert and virtual_entities, nested; an insert's visible ATTRIBs and its block's
constant ATTDEFs as texts): the numbers of lines, circles, arcs, points, ellipses,
polylines (LEADERs, IMAGE and WIPEOUT frames, 3DFACEs among them), splines, hatch
boundary paths and solids must be the same, and the extents of each kind must agree within 1e-9 of the drawing's size for
lines, points, circles, arcs, solids and texts (by their insertion points), within 1e-3
for ellipses, polylines, splines and hatches (ezdxf flattens those); each text must be one of ezdxf's at the
same insertion point with the same plain text (ezdxf's plain_text). ezdxf reads each file strictly, or with
its recover mode when the strict reader refuses it. Prints one line per file that
differs, naming the entity that sets the differing bound; exit 1 if any differs.
"""
import math
import re
import subprocess
import sys

import ezdxf
from ezdxf import recover
from ezdxf.math import ConstructionArc, Vec3, ellipse_param_span
from ezdxf.path import make_path
from ezdxf.tools.text import plain_mtext

EXACT = 1e-9
CURVES = 1e-3
# ezdxf flattens ellipses and polylines within this part of their size: a hundred times
# finer than CURVES asks, and the flattening is most of a comparison's time.
FLATTENING = 1e-5
COUNTED = ("line", "circle", "arc", "point", "ellipse", "polyline", "spline", "hatch", "solid")
# Drawn through their geometry blocks, as an INSERT through its block.
BLOCK_DRAWN = ("INSERT", "DIMENSION", "ARC_DIMENSION", "LARGE_RADIAL_DIMENSION", "ACAD_TABLE")
EXACT_KINDS = ("line", "point", "circle", "arc", "text", "solid")
MAX_DEPTH = 16


def read_ezdxf(path):
    try:
        return ezdxf.readfile(path), "strict"
    except ezdxf.DXFStructureError:
        doc, _auditor = recover.readfile(path)
        return doc, "recover"


def expand(entities, depth=0):
    for e in entities:
        if e.dxftype() not in BLOCK_DRAWN:
            yield e
            continue
        if depth >= MAX_DEPTH:
            raise RuntimeError("inserts nested too deep")
        if e.dxftype() == "INSERT":
            # Its attributes where they stand, the visible ones.
            yield from (a for a in e.attribs if not a.is_invisible)
        singles = e.multi_insert() if e.dxftype() == "INSERT" and e.mcount > 1 else [e]
        for single in singles:
            try:
                children = list(single.__virtual_entities__())
            except (ezdxf.DXFStructureError, AttributeError):
                continue  # an undefined block
            if e.dxftype() == "INSERT" and single.block() is not None:
                children += constant_attdefs(single)
            yield from expand(children, depth + 1)


def constant_attdefs(insert):
    """The block's constant ATTDEFs, placed as the insert places its block: ezdxf's
    virtual entities leave every ATTDEF out."""
    placed = []
    m = insert.matrix44()
    for a in insert.block():
        if a.dxftype() == "ATTDEF" and a.is_const and not a.is_invisible:
            copy = a.copy()
            copy.transform(m)
            placed.append(copy)
    return placed


def name_of(e):
    handle = e.dxf.get("handle")
    if handle:
        return f"{e.dxftype()} #{handle}"
    source = e.source_block_reference
    if source is not None and source.dxf.get("handle"):
        return f"{e.dxftype()} of INSERT #{source.dxf.handle} (block {source.dxf.name})"
    return f"{e.dxftype()} (in a block)"


def flat_extrusion(e):
    n = Vec3(e.dxf.get("extrusion", (0, 0, 1))).normalize()
    return abs(n.x) < 1e-12 and abs(n.y) < 1e-12


class Box:
    def __init__(self):
        self.bounds = None  # [min x, min y, max x, max y]
        self.who = [None] * 4

    def add(self, x, y, who):
        if self.bounds is None:
            self.bounds = [x, y, x, y]
            self.who = [who] * 4
            return
        for i, value, smaller in ((0, x, True), (1, y, True), (2, x, False), (3, y, False)):
            if (value < self.bounds[i]) if smaller else (value > self.bounds[i]):
                self.bounds[i] = value
                self.who[i] = who


def original(e):
    while e.source_of_copy is not None:
        e = e.source_of_copy
    return e


def whole_again(e):
    """ezdxf 0.18 turns an ELLIPSE whose end parameter is written a little above 2 pi
    (6.28318530718) into an arc of no length when it transforms it, where its own
    reading of the same entity says whole: such a copy is made whole again."""
    source = original(e)
    if source is e:
        return
    whole = math.isclose(ellipse_param_span(source.dxf.start_param, source.dxf.end_param), math.tau)
    if whole and ellipse_param_span(e.dxf.start_param, e.dxf.end_param) < 1e-6:
        e.dxf.end_param = e.dxf.start_param + math.tau


def points_of(e):
    """(kind, points whose box is the entity's) as seen from above."""
    t = e.dxftype()
    if t == "LINE":
        return "line", [e.dxf.start, e.dxf.end]
    if t == "POINT":
        return "point", [e.dxf.location]
    if t in ("CIRCLE", "ARC") and flat_extrusion(e):
        ocs = e.ocs()
        if t == "CIRCLE":
            c, r = e.dxf.center, e.dxf.radius
            corners = [(c.x - r, c.y - r), (c.x + r, c.y + r)]
            return "circle", [ocs.to_wcs(Vec3(x, y, c.z)) for x, y in corners]
        arc = ConstructionArc(e.dxf.center, e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle)
        box = arc.bounding_box
        return "arc", [ocs.to_wcs(Vec3(p.x, p.y, e.dxf.center.z)) for p in (box.extmin, box.extmax)]
    if t in ("CIRCLE", "ARC", "ELLIPSE"):
        size = e.dxf.radius if t != "ELLIPSE" else Vec3(e.dxf.major_axis).magnitude
        if t == "ELLIPSE":
            whole_again(e)
        return "ellipse", list(make_path(e).flattening(max(size, 1e-300) * FLATTENING))
    if t == "LWPOLYLINE" or (t == "POLYLINE" and e.is_2d_polyline):
        path = make_path(e)
        vertices = list(path.control_vertices())
        if not vertices:
            return "polyline", []
        xs = [v.x for v in vertices]
        ys = [v.y for v in vertices]
        size = max(max(xs) - min(xs), max(ys) - min(ys), 1e-300)
        return "polyline", list(path.flattening(size * FLATTENING)) if len(vertices) > 1 else vertices
    if t == "SPLINE":
        path = make_path(e)
        vertices = list(path.control_vertices())
        xs = [v.x for v in vertices]
        ys = [v.y for v in vertices]
        size = max(max(xs) - min(xs), max(ys) - min(ys), 1e-300) if vertices else 1.0
        return "spline", list(path.flattening(size * FLATTENING))
    if t == "HATCH":
        points = []
        for path in make_path(e).sub_paths():
            vertices = list(path.control_vertices())
            if vertices:
                points += list(path.flattening(FLATTENING * max(
                    max(v.x for v in vertices) - min(v.x for v in vertices),
                    max(v.y for v in vertices) - min(v.y for v in vertices), 1e-300)))
        return "hatch", points
    if t in ("SOLID", "TRACE"):
        ocs = e.ocs()
        return "solid", [Vec3(ocs.to_wcs(v)) for v in e.vertices()]
    if t == "3DFACE":
        return "polyline" if e.dxf.get("invisible", 0) == 0 else None, [Vec3(v) for v in e.wcs_vertices()]
    if t in ("IMAGE", "WIPEOUT"):
        return "polyline", [Vec3(v) for v in e.boundary_path_wcs()]
    if t == "LEADER":
        return "polyline", [Vec3(v) for v in e.vertices]
    if t == "TEXT" or t == "ATTRIB" or (t == "ATTDEF" and e.is_const):
        return "text", [e.ocs().to_wcs(e.dxf.insert)]
    if t == "MTEXT":
        return "text", [e.dxf.insert]
    return None, []


def mleader_lines(e):
    """An MLEADER's leader lines (each to its leader's last point) and doglegs."""
    for leader in e.context.leaders:
        last = Vec3(leader.last_leader_point)
        for line in leader.lines:
            yield [Vec3(v) for v in line.vertices] + [last]
        if leader.has_dogleg_vector and leader.dogleg_length:
            yield [last, last + Vec3(leader.dogleg_vector) * leader.dogleg_length]


def decode_escapes(text):
    """\\U+XXXX as its character: ezdxf 0.18's reader leaves them in MTEXT, and its
    decode_dxf_unicode fails on two in a row."""
    text = re.sub(r"\\[Uu]\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)
    return text.encode("utf-16", "surrogatepass").decode("utf-16", "replace")


def plain(e):
    """ezdxf's plain text of a TEXT or MTEXT, with the escapes decoded and non-breaking
    spaces as spaces."""
    if e.dxftype() == "MTEXT":
        text = plain_mtext(decode_escapes(e.text))
    else:
        text = decode_escapes(e.plain_text())
    return text.replace("\u00a0", " ")


def ezdxf_view(path):
    doc, mode = read_ezdxf(path)
    counts = {kind: 0 for kind in COUNTED}
    boxes = {}
    texts = []
    for e in expand(doc.modelspace()):
        if e.dxftype() == "MULTILEADER":
            for points in mleader_lines(e):
                counts["polyline"] += 1
                box = boxes.setdefault("polyline", Box())
                for p in points:
                    box.add(p.x, p.y, e)
            mtext = e.context.mtext
            if mtext is not None:
                texts.append((mtext.insert.x, mtext.insert.y, plain_mtext(decode_escapes(mtext.default_content)), e))
                boxes.setdefault("text", Box()).add(mtext.insert.x, mtext.insert.y, e)
            continue
        kind, points = points_of(e)
        if kind is None:
            continue
        if kind == "text":
            texts.append((points[0].x, points[0].y, plain(e), e))
        if kind == "hatch":
            counts[kind] += len([p for p in e.paths])
        elif kind in counts:
            counts[kind] += 1
        box = boxes.setdefault(kind, Box())
        for p in points:
            box.add(p.x, p.y, e)
    return counts, boxes, texts


def unescape(text):
    return text.replace("\\\\", "\0").replace("\\n", "\n").replace("\0", "\\")


def our_view(dump, path):
    run = subprocess.run([dump, path, "--entities"], capture_output=True, text=True, errors="replace")
    if run.returncode != 0:
        return None, run.stderr.strip() or f"dxf-dump exit {run.returncode}"
    counts, boxes, texts = {}, {}, []
    for line in run.stdout.splitlines():
        words = line.split(" ")
        if words[0] == "count":
            counts[words[1]] = int(words[2])
        elif words[0] == "extents":
            boxes[words[1]] = [float(w) for w in words[2:6]]
        elif words[0] == "entity" and words[3] == "text":
            texts.append((float(words[4]), float(words[5]), unescape(" ".join(words[8:]))))
    return (counts, boxes, texts), None


def same_texts(ours, theirs, tolerance):
    """Each of our texts matched with one of ezdxf's at the same point with the same
    characters; what is left over on either side."""
    left = list(theirs)
    unmatched = []
    for x, y, text in ours:
        for i, (tx, ty, their_text, _e) in enumerate(left):
            if their_text == text and abs(tx - x) <= tolerance and abs(ty - y) <= tolerance:
                del left[i]
                break
        else:
            unmatched.append((x, y, text))
    return unmatched, left


def compare(dump, path):
    ours, error = our_view(dump, path)
    if ours is None:
        return [f"{path}: our reader refused it: {error}"]
    counts, boxes, texts = ours
    theirs, their_boxes, their_texts = ezdxf_view(path)
    problems = []
    for kind in COUNTED:
        if counts.get(kind, 0) != theirs[kind]:
            problems.append(f"{path}: {kind}s: ours {counts.get(kind, 0)}, ezdxf {theirs[kind]}")
    everything = [b.bounds for b in their_boxes.values() if b.bounds]
    size = 1.0
    if everything:
        size = max(max(b[2] for b in everything) - min(b[0] for b in everything),
                   max(b[3] for b in everything) - min(b[1] for b in everything)) or 1.0
    for kind in sorted(set(boxes) | set(k for k, b in their_boxes.items() if b.bounds)):
        mine = boxes.get(kind)
        box = their_boxes.get(kind)
        if mine is None or box is None or box.bounds is None:
            problems.append(f"{path}: extents of {kind}s: ours {mine}, ezdxf {box.bounds if box else None}")
            continue
        tolerance = (EXACT if kind in EXACT_KINDS else CURVES) * size
        for i, bound in enumerate(("min x", "min y", "max x", "max y")):
            if not abs(mine[i] - box.bounds[i]) <= tolerance:
                problems.append(f"{path}: {kind}s' {bound}: ours {mine[i]!r}, ezdxf {box.bounds[i]!r} "
                                f"(set by {name_of(box.who[i])}), tolerance {tolerance:.3g}")
    ours_only, theirs_only = same_texts(texts, their_texts, EXACT * size)
    for x, y, text in ours_only:
        problems.append(f"{path}: our text {text!r} at ({x!r}, {y!r}) is not ezdxf's")
    for x, y, text, e in theirs_only:
        problems.append(f"{path}: ezdxf's {name_of(e)} {text!r} at ({x!r}, {y!r}) is not ours")
    return problems


def main():
    dump, files = sys.argv[1], sys.argv[2:]
    failed = 0
    for path in files:
        try:
            problems = compare(dump, path)
        except Exception as error:  # ezdxf itself failing is a difference too
            problems = [f"{path}: {type(error).__name__}: {error}"]
        if problems:
            failed += 1
            print("\n".join(problems), flush=True)
    print(f"{len(files) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
