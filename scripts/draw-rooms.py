#!/usr/bin/python3
"""Draws the rooms of the stand-in host (simhost/*/) and the direction between them, as
the build holds it: a room's library links the rooms below it, and its include root holds
only its own folder. Read from the rooms' CMakeLists.txt, so the picture is what builds.
    scripts/draw-rooms.py OUT.svg
"""
import html
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SIMHOST = os.path.join(HERE, "..", "simhost")


def rooms():
    """{room: (libraries, linked libraries, first comment line)}"""
    found = {}
    for name in sorted(os.listdir(SIMHOST)):
        path = os.path.join(SIMHOST, name, "CMakeLists.txt")
        if not os.path.isfile(path):
            continue
        text = open(path, encoding="utf-8").read()
        libraries = set(re.findall(r"add_(?:library|executable)\((\S+)", text))
        linked = set()
        for body in re.findall(r"target_link_libraries\(([^)]*)\)", text):
            linked.update(re.findall(r"\bom_[a-z_]+|\bRynLib\b", body))
        # The opening comment's first sentence says what the room is.
        opening = []
        for line in text.splitlines():
            if not line.startswith("#"):
                break
            opening.append(line[1:].strip())
        comment = re.split(r"(?<=[a-z)0-9])[.](?:\s|$)", " ".join(opening))[0]
        found[name] = (libraries, linked - libraries, comment)
    return found


def edges(found):
    owner = {library: room for room, (libraries, _, _) in found.items() for library in libraries}
    result = set()
    for room, (_, linked, _) in found.items():
        for library in linked:
            if library in owner and owner[library] != room:
                result.add((room, owner[library]))
    return result


def reduced(links):
    """The links that no longer path through other rooms implies: the picture's arrows."""
    below = {}
    for a, b in links:
        below.setdefault(a, set()).add(b)

    def reaches(a, b, skip):
        todo = [x for x in below.get(a, ()) if (a, x) != skip]
        seen = set()
        while todo:
            x = todo.pop()
            if x == b:
                return True
            if x not in seen:
                seen.add(x)
                todo.extend(below.get(x, ()))
        return False

    return {(a, b) for a, b in links if not reaches(a, b, (a, b))}


def levels(found, links):
    level = {}

    def depth(room, seen=()):
        if room in seen:
            raise SystemExit(f"the rooms link in a circle: {' -> '.join(seen + (room,))}")
        if room not in level:
            below = [b for a, b in links if a == room]
            level[room] = 1 + max((depth(b, seen + (room,)) for b in below), default=-1)
        return level[room]

    for room in found:
        depth(room)
    return level


def svg(found, links, level):
    width, box_w, box_h, gap_x, gap_y = 980, 230, 68, 20, 40
    rows = {}
    for room in sorted(found, key=lambda r: (level[r], r)):
        rows.setdefault(level[room], []).append(room)
    top = max(rows)
    height = 60 + (top + 1) * (box_h + gap_y)
    at = {}
    for lv, names in rows.items():
        total = len(names) * box_w + (len(names) - 1) * gap_x
        x0 = (width - total) / 2
        y = 50 + (top - lv) * (box_h + gap_y)
        for i, room in enumerate(names):
            at[room] = (x0 + i * (box_w + gap_x), y)
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="12">',
        "<title>The stand-in host's rooms</title>",
        '<defs><marker id="arrow" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7" '
        'markerHeight="7" orient="auto-start-reverse"><path d="M 0 0 L 10 5 L 0 10 z" fill="#606060"/></marker></defs>',
        f'<rect x="0" y="0" width="{width}" height="{height}" fill="#ffffff"/>',
        '<text x="20" y="28" font-size="15" font-weight="bold">simhost/: each room a library; '
        "it sees and includes only the rooms its arrows reach</text>",
    ]
    for a, b in sorted(reduced(links)):
        ax, ay = at[a]
        bx, by = at[b]
        out.append(
            f'<line x1="{ax + box_w / 2:.0f}" y1="{ay + box_h:.0f}" x2="{bx + box_w / 2:.0f}" y2="{by:.0f}" '
            'stroke="#909090" stroke-width="1.2" marker-end="url(#arrow)"/>'
        )
    for room, (libraries, _, comment) in sorted(found.items()):
        x, y = at[room]
        lines, line = [], ""
        for word in comment.split():
            if len(line) + len(word) > 40 and line:
                lines.append(line)
                line = ""
            line = (line + " " + word).strip()
        lines.append(line)
        if len(lines) > 2:
            lines = [lines[0], lines[1].rstrip(",:;") + " ..."]
        out.append(f'<rect x="{x:.0f}" y="{y:.0f}" width="{box_w}" height="{box_h}" rx="6" fill="#e8eef7" stroke="#4a6fa5"/>')
        out.append(
            f'<text x="{x + box_w / 2:.0f}" y="{y + 20:.0f}" text-anchor="middle" font-weight="bold">'
            f"{html.escape(room)}/</text>"
        )
        out.append(
            f'<text x="{x + box_w / 2:.0f}" y="{y + 36:.0f}" text-anchor="middle" font-size="10" fill="#404040">'
            f'{html.escape(", ".join(sorted(libraries)))}</text>'
        )
        for i, words in enumerate(lines):
            out.append(
                f'<text x="{x + box_w / 2:.0f}" y="{y + 50 + 11 * i:.0f}" text-anchor="middle" font-size="9" '
                f'fill="#606060">{html.escape(words)}</text>'
            )
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: scripts/draw-rooms.py OUT.svg")
    found = rooms()
    links = edges(found)
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(svg(found, links, levels(found, links)))


if __name__ == "__main__":
    main()
