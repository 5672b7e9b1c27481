"""What a session's journal says the finished drawing holds, read from the host's
call lines alone (docs/journal-format.md): the ordinate dimensions created in
permanent segments, each with the layer its segment ends on, and what a DXF of the
drawing must therefore contain."""

import math
import re
from dataclasses import dataclass
from typing import List, Optional, Tuple

_NUMBER = r"([^,{}]+)"
_SEGMENT = re.compile(r"^  RynSgmCreateSegment\((-?\d+), (-?\d+)\) = (-?\d+)$")
_DIMENSION = re.compile(
    r"^  RynDimCreateAdditionPoint\((-?\d+), \{origin=\{x=" + _NUMBER + ", y=" + _NUMBER + r", [^}]*\}, "
    r"measured=\{x=" + _NUMBER + ", y=" + _NUMBER + r", [^}]*\}, offset=" + _NUMBER + ", angle=" + _NUMBER +
    r"\}, -?\d+\) = (-?\d+)$")
_CHANGE_LAYER = re.compile(r"^  RynSgmChangeLayer\((-?\d+), (-?\d+)\) = (-?\d+)$")
_CURRENT_LAYER = re.compile(r"^layer: the current layer is (-?\d+)$")

Point = Tuple[float, float]


@dataclass
class Dimension:
    element: int
    segment: int
    origin: Point
    measured: Point
    offset: float
    angle: float
    layer: int = 0


def finished_dimensions(journal_path: str) -> List[Dimension]:
    """Every ordinate dimension the plug-in created in a permanent segment: any
    segment but the preview pair (1, 2), which the host discards."""
    current_layer = 0
    segments = {}  # number: [first, second, layer]
    dimensions = []
    with open(journal_path, encoding="utf-8") as journal:
        for line in journal:
            line = line.rstrip("\n")
            if match := _CURRENT_LAYER.match(line):
                current_layer = int(match[1])
            elif match := _SEGMENT.match(line):
                number = int(match[3])
                if number != -1:
                    segments[number] = [int(match[1]), int(match[2]), current_layer]
            elif match := _DIMENSION.match(line):
                element = int(match[8])
                if element != -1:
                    x, y, mx, my, offset, angle = (float(match[i]) for i in range(2, 8))
                    dimensions.append(Dimension(element, int(match[1]), (x, y), (mx, my), offset, angle))
            elif match := _CHANGE_LAYER.match(line):
                if int(match[3]) == 0 and int(match[1]) in segments:
                    segments[int(match[1])][2] = int(match[2])
    finished = []
    for dimension in dimensions:
        segment = segments.get(dimension.segment)
        if segment is None or (segment[0], segment[1]) == (1, 2):
            continue
        dimension.layer = segment[2]
        finished.append(dimension)
    return finished


# Every picture leaves out what has a coordinate beyond this in magnitude (docs/host.md).
DRAWABLE_RANGE = 1e12


def value_text(value: float) -> str:
    """A value as the pictures label it (docs/host.md): up to twice the drawable range in
    magnitude, the most two drawable points can measure, fixed with at most 3 decimals,
    trailing zeros dropped and never "-0"; beyond it in scientific form with at most 3;
    the names of the others."""
    if math.isnan(value):
        return "nan"
    if math.isinf(value):
        return "inf" if value > 0 else "-inf"
    if abs(value) <= 2 * DRAWABLE_RANGE:
        text = f"{value:.3f}".rstrip("0").rstrip(".")
        return "0" if text == "-0" else text
    mantissa, exponent = f"{value:.3e}".split("e")
    return mantissa.rstrip("0").rstrip(".") + "e" + exponent


@dataclass(frozen=True)
class ExpectedDimension:
    element: int
    x_axis: bool
    origin: Point
    measured: Point
    leader_end: Point
    layer: str
    text: str


def _drawable(*points: Point) -> bool:
    return all(math.isfinite(c) and abs(c) <= DRAWABLE_RANGE for point in points for c in point)


def expected_dimension(dimension: Dimension) -> Optional[ExpectedDimension]:
    """The DIMENSION entity a finished X (angle 0) or Y (angle 90) dimension becomes:
    its leader ends on its row, origin y + offset for X, origin x - offset for Y.
    None for another angle, and for one with a point that is not finite or lies beyond
    the drawable range (left out)."""
    (ox, oy), (mx, my) = dimension.origin, dimension.measured
    if dimension.angle == 0:
        end, value = (mx, oy + dimension.offset), mx - ox
    elif dimension.angle == 90:
        end, value = (ox - dimension.offset, my), my - oy
    else:
        return None
    if not _drawable(dimension.origin, dimension.measured, end):
        return None
    return ExpectedDimension(dimension.element, dimension.angle == 0, dimension.origin, dimension.measured, end,
                             str(dimension.layer), value_text(value))


def expected_words(dimensions: List[Dimension]) -> List[str]:
    """The words a rendering of the DXF shows: the value of each dimension drawn, and
    "angle N" for one at another angle."""
    words = []
    for dimension in dimensions:
        expected = expected_dimension(dimension)
        if expected is not None:
            words.append(expected.text)
        elif dimension.angle not in (0, 90) and _drawable(dimension.origin, dimension.measured):
            words += ["angle", value_text(dimension.angle)]
    return words
