// Curves as polylines for a picture: the points of an arc, an ellipse or a polyline
// with bulges, no point of the curve further than `tolerance` from the chords (for a
// drawing, 0.001 of its size, Extents::Size). At most kMaxCurvePoints points a curve.
#pragma once

#include "simhost/dxfreader/DxfDrawing.h"

#include <vector>

namespace dxfreader {

inline constexpr int kMaxCurvePoints = 4097;

std::vector<Point> FlattenArc(const Arc& arc, double tolerance);
std::vector<Point> FlattenEllipse(const Ellipse& ellipse, double tolerance);
// A closed polyline's first point is repeated at its end.
std::vector<Point> FlattenPolyline(const Polyline& polyline, double tolerance);

// The point of an ellipse at parameter t.
Point EllipsePoint(const Ellipse& ellipse, double t);

}  // namespace dxfreader
