"""The DXF files of the sessions as LibreOffice Draw (a reader we did not write)
draws them: one headless soffice run turns every file into a PDF, and pdftotext
must find in each exactly the words the session's journal calls for, the value of
every dimension drawn (as a multiset), and beyond them the characters of the texts of
the drawing the session loaded (DIR/NAME.drawing names it), as ezdxf reads them from
that drawing.

    check_libreoffice.py DIR WORK    every DIR/NAME.dxf against DIR/NAME.journal;
                                     LibreOffice's profile, its HOME and the PDFs in WORK
"""

import os
import pathlib
import shutil
import subprocess
import sys
from collections import Counter
from typing import List

import drawing_kept
import journal_drawing


def convert(dxf_files: List[str], work: pathlib.Path) -> pathlib.Path:
    pdf_dir = work / "pdf"
    shutil.rmtree(pdf_dir, ignore_errors=True)
    pdf_dir.mkdir(parents=True)
    home = work / "home"
    home.mkdir(parents=True, exist_ok=True)
    # A profile of this build tree's own, so that runs side by side never meet.
    profile = (work / "profile").resolve().as_uri()
    soffice = shutil.which("soffice") or "/usr/bin/soffice"
    command = [soffice, f"-env:UserInstallation={profile}", "--headless", "--norestore", "--convert-to", "pdf",
               "--outdir", str(pdf_dir)] + dxf_files
    environment = dict(os.environ, HOME=str(home))
    result = subprocess.run(command, env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            timeout=240, check=False)
    if result.returncode != 0:
        print(result.stdout.decode(errors="replace"))
        print(f"soffice exited with {result.returncode}")
    return pdf_dir


def words_of(pdf: pathlib.Path) -> List[str]:
    # -raw: in the order drawn, so that two labels on the same spot (two dimensions of
    # one point) stay two words.
    result = subprocess.run(["pdftotext", "-raw", str(pdf), "-"], stdout=subprocess.PIPE, check=True)
    return result.stdout.decode("utf-8").split()


def main(arguments: List[str]) -> int:
    if len(arguments) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    directory, work = pathlib.Path(arguments[0]), pathlib.Path(arguments[1])
    names = sorted(path.stem for path in directory.glob("*.dxf"))
    if not names:
        print(f"no DXF files in {directory}")
        return 1
    pdf_dir = convert([str(directory / (name + ".dxf")) for name in names], work)
    failed = False
    for name in names:
        pdf = pdf_dir / (name + ".pdf")
        if not pdf.exists():
            print(f"{name}.dxf: LibreOffice made no PDF of it")
            failed = True
            continue
        expected = Counter(journal_drawing.expected_words(
            journal_drawing.finished_dimensions(str(directory / (name + ".journal")))))
        drawing = directory / (name + ".drawing")
        drawn = Counter()
        if drawing.exists():
            drawn = drawing_kept.characters(drawing.read_text(encoding="utf-8").strip())
        found = Counter(words_of(pdf))
        # Beyond the journal's words, exactly the characters of the drawing's texts.
        rest = Counter(c for word in (found - expected).elements() for c in word)
        if expected - found or rest != drawn:
            print(f"{name}.dxf: the PDF shows other words than the journal and the drawing call for")
            print(f"  missing:    {sorted((expected - found).elements())}")
            print(f"  characters missing: {sorted((drawn - rest).elements())}, "
                  f"unexpected: {sorted((rest - drawn).elements())}")
            failed = True
        else:
            print(f"{name}.dxf: the PDF shows the {sum(expected.values())} value(s) of the journal"
                  + (f" and the {sum(drawn.values())} character(s) of the drawing's texts" if drawn else ""))
    print(f"{len(names)} DXF file(s) drawn by LibreOffice")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
