#!/usr/bin/env python3
"""Turns the example sessions into seed inputs for the command fuzzer.

Each session line becomes the fuzzer's byte form of the same action (see
CommandFuzzer.cpp); coordinates are folded onto the fuzzer's small grid.
Usage: fuzz/make-seeds.py examples/*.session  (writes fuzz/corpus/command/<name>.bin)
"""
import os
import shlex
import sys

ODD_TEXTS = ["", "0", "1", "01", " 1", "yes", "x", "-1", "2", "12abc", "  -3", "99999999999", "-99999999999"]
VALUE_NAMES = ["mIsCurLayer", "mLayer", "CursorTypeMsg"]
KEYS = ["enter", "escape", "space", "tab", "alt+f4"]
CONTROLS = [1, 2, 12014, 12015]


def coordinate(text):
    value = int(round(float(text)))
    return (value + 4) % 9  # a byte below 192 reads back as value on the grid


def text_index(text):
    return ODD_TEXTS.index(text) if text in ODD_TEXTS else ODD_TEXTS.index("x")


def encode(lines):
    out = bytearray([4, 4, 5, 5, 4, 4, 6, 6, 1])  # two placed dimensions, registration accepted
    placed = 0
    pending_dialog = []
    for raw in lines:
        if raw.split()[:1] == ["note"]:
            continue  # free text for the journal
        words = shlex.split(raw, comments=True)
        if not words:
            continue
        verb, args = words[0], words[1:]
        if verb == "pick":
            out += bytes([0, coordinate(args[0]), coordinate(args[1]), 1, 2, 3])
        elif verb == "move":
            out += bytes([5, coordinate(args[0]), coordinate(args[1])])
        elif verb == "confirm":
            if pending_dialog:
                actions = pending_dialog[:5]  # the fuzzer reads at most five
                out += bytes([14, len(actions)]) + b"".join(actions)
                pending_dialog = []
            out += bytes([7])
        elif verb == "event":
            out += bytes([9, (int(args[0]) + 8) % 256])
        elif verb == "pick-element":
            which = min(placed, 1) if args else 3
            out += bytes([10, which, 4, 4])
        elif verb == "place-dimension":
            placed += 1
        elif verb == "start":
            out += bytes([15])
        elif verb == "fault" and args:
            kinds = {"preview-segment": 0, "final-segment": 1, "dimension-lookup": 2}
            if args[0] in kinds:
                out += bytes([11, kinds[args[0]], 1])
        elif verb == "registry" and len(args) >= 3 and args[0] == "set" and args[1] in VALUE_NAMES:
            out += bytes([12, VALUE_NAMES.index(args[1]), text_index(args[2])])
        elif verb == "dialog" and args:
            if args[0] == "click":
                pending_dialog.append(bytes([0, CONTROLS.index(int(args[1])) if int(args[1]) in CONTROLS else 0]))
            elif args[0] == "type":
                pending_dialog.append(bytes([1, text_index(args[2] if len(args) > 2 else "")]))
            elif args[0] == "key":
                pending_dialog.append(bytes([2, KEYS.index(args[1]) if args[1] in KEYS else 0]))
            else:
                pending_dialog.append(bytes([3]))
    return bytes(out)


def main(paths):
    here = os.path.dirname(os.path.abspath(__file__))
    corpus = os.path.join(here, "corpus", "command")
    os.makedirs(corpus, exist_ok=True)
    for path in paths:
        with open(path, encoding="utf-8") as session:
            seed = encode(session.readlines())
        name = os.path.splitext(os.path.basename(path))[0] + ".bin"
        with open(os.path.join(corpus, name), "wb") as target:
            target.write(seed)
        print(f"{path} -> fuzz/corpus/command/{name} ({len(seed)} bytes)")


if __name__ == "__main__":
    main(sys.argv[1:])
