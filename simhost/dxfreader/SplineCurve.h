// A SPLINE as the points of a polyline: its NURBS curve (control points, knots and
// weights) or, where the file gives only fit points, the cubic through them that CAD
// programs make (chord-length parameters, the end tangents the file gives or estimated
// from five points), points added where a chord strays more than 0.001 of the curve's
// size from it.
#pragma once

#include "simhost/dxfreader/DxfDrawing.h"

#include <optional>
#include <vector>

namespace dxfreader {

struct SplineDefinition {
    int degree = 3;
    std::vector<Point> controlPoints;
    std::vector<double> knots;    // as many as control points + degree + 1, or ignored
    std::vector<double> weights;  // one for each control point, or ignored
    std::vector<Point> fitPoints;
    std::optional<Point> startTangent;
    std::optional<Point> endTangent;
    bool closed = false;
};

// Nothing when the spline has too few points to be a curve.
std::optional<std::vector<Point>> SplinePoints(const SplineDefinition& spline);

}  // namespace dxfreader
