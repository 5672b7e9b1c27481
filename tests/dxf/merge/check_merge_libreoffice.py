#!/usr/bin/python3
"""LibreOffice Draw (a reader we did not write) opens the Korean drawing with the
session's dimensions merged into it: one headless soffice run turns the output into a
PDF, in which pdftotext must find the value of every dimension of the journal (as a
multiset) and the words of the drawing's TEXT entities, Korean ones among them, as ezdxf
reads them from the input (LibreOffice leaves MTEXT out, so its words are not asked for).

    check_merge_libreoffice.py RYN-HOST SESSION DRAWING WORK
"""

import os
import pathlib
import subprocess
import sys
from collections import Counter
from typing import List

import ezdxf
from ezdxf.tools.text import plain_text

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import check_libreoffice  # noqa: E402
import journal_drawing  # noqa: E402


def text_words(drawing: str) -> Counter:
    doc = ezdxf.readfile(drawing)
    return Counter(word for text in doc.modelspace().query("TEXT") for word in plain_text(text.dxf.text).split())


def main(arguments: List[str]) -> int:
    if len(arguments) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    host, session, drawing, work = arguments[0], arguments[1], arguments[2], pathlib.Path(arguments[3])
    work.mkdir(parents=True, exist_ok=True)
    name = pathlib.Path(drawing).stem + "-merged"
    out, journal = work / f"{name}.dxf", work / f"{name}.journal"
    for path in (out, journal):
        if path.exists():
            path.unlink()
    result = subprocess.run([host, session, "--drawing", drawing, "--dxf", str(out), "--journal", str(journal)],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
    if result.returncode != 0 or not out.exists():
        print(result.stdout.decode(errors="replace"))
        print(f"ryn-host exited with {result.returncode}")
        return 1
    values = Counter(journal_drawing.expected_words(journal_drawing.finished_dimensions(str(journal))))
    if not values:
        print(f"the journal has no dimension: {drawing} is no drawing to show them")
        return 1
    pdf = check_libreoffice.convert([str(out)], work) / f"{name}.pdf"
    if not pdf.exists():
        print(f"{out.name}: LibreOffice made no PDF of it")
        return 1
    found = Counter(check_libreoffice.words_of(pdf))
    texts = text_words(drawing)
    missing_values, missing_texts = values - found, texts - (found - values)
    if missing_values or missing_texts:
        print(f"{out.name}: the PDF lacks values {sorted(missing_values.elements())} and words "
              f"{sorted(missing_texts.elements())}; it shows {sorted(found.elements())}")
        return 1
    print(f"{out.name}: the PDF shows the {sum(values.values())} value(s) of the journal and the "
          f"{sum(texts.values())} word(s) of the drawing's texts: {' '.join(sorted(texts))}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
