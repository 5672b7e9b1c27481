"""The DXF files of the sessions as LibreOffice Draw (a reader we did not write)
draws them: one headless soffice run turns every file into a PDF, and pdftotext
must find in each exactly the words the session's journal calls for, the value of
every dimension drawn (as a multiset). A file written with a drawing loaded (DIR/NAME.drawing
names it) is that drawing with the dimensions merged in: its PDF shows what the drawing's
own PDF shows, and beyond that exactly the journal's words.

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
    # The drawings the sessions loaded, each under the name of its session's file, so that
    # its PDF is the one to compare with.
    drawings = {}
    inputs = work / "inputs"
    shutil.rmtree(inputs, ignore_errors=True)
    inputs.mkdir(parents=True)
    for name in names:
        named = directory / (name + ".drawing")
        if named.exists():
            drawings[name] = inputs / ("input-" + name + ".dxf")
            shutil.copyfile(named.read_text(encoding="utf-8").strip(), drawings[name])
    pdf_dir = convert([str(directory / (name + ".dxf")) for name in names] + [str(d) for d in drawings.values()],
                      work)
    failed = False
    for name in names:
        pdf = pdf_dir / (name + ".pdf")
        if not pdf.exists():
            print(f"{name}.dxf: LibreOffice made no PDF of it")
            failed = True
            continue
        expected = Counter(journal_drawing.expected_words(
            journal_drawing.finished_dimensions(str(directory / (name + ".journal")))))
        drawn = Counter()
        found = Counter(words_of(pdf))
        if name in drawings:
            drawing_pdf = pdf_dir / (drawings[name].stem + ".pdf")
            if not drawing_pdf.exists():
                # Some drawings LibreOffice cannot load themselves (their $EXTMIN and $EXTMAX
                # both 0, say), where the merge's grown extents let it: the journal's words
                # must be there, and what else it shows has nothing to be compared with.
                if expected - found:
                    print(f"{name}.dxf: the PDF lacks the journal's {sorted((expected - found).elements())}")
                    failed = True
                else:
                    print(f"{name}.dxf: the PDF shows the {sum(expected.values())} value(s) of the journal; "
                          "LibreOffice cannot load the drawing itself")
                continue
            drawn = Counter(words_of(drawing_pdf))
        # Beyond the journal's words, exactly what the drawing itself shows.
        if found - drawn != expected or drawn - found:
            print(f"{name}.dxf: the PDF shows other words than the journal and the drawing call for")
            print(f"  missing:    {sorted((expected - (found - drawn)).elements())}")
            print(f"  unexpected: {sorted(((found - drawn) - expected).elements())}")
            print(f"  the drawing's words lost: {sorted((drawn - found).elements())}")
            failed = True
        else:
            print(f"{name}.dxf: the PDF shows the {sum(expected.values())} value(s) of the journal"
                  + (f" and the {sum(drawn.values())} word(s) of the drawing's own" if drawn else ""))
    print(f"{len(names)} DXF file(s) drawn by LibreOffice")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
