// A polyline segment's bulge (the tangent of a quarter of its arc's angle, negative
// clockwise) as the arc it stands for, for every part of the reader that meets one.
#pragma once

#include "simhost/dxfreader/DxfDrawing.h"

namespace dxfreader {

// The arc about `centre` from `startDegrees` (taken into 0..360) through `sweepDegrees`.
Arc ArcOfSweep(Point centre, double radius, double startDegrees, double sweepDegrees);

// The largest coordinate an arc of a bulge is computed to: the pictures' drawable range.
inline constexpr double kLargestArcCoordinate = 1e12;

// Whether a polyline segment's bulge makes an arc that can be drawn: one whose centre and
// radius are finite and within kLargestArcCoordinate. Any other bulge (0, or one so small
// that the centre lies beyond the range) is a straight segment.
bool IsDrawableBulge(Point from, Point to, double bulge);

// Whether any segment of the polyline (the closing one only when it is closed) has a
// drawable bulge: whether it is more than its straight segments.
bool HasDrawableArc(const Polyline& polyline);

// The arc of a polyline segment from `from` to `to` with a drawable bulge.
Arc ArcOfBulge(Point from, Point to, double bulge);

}  // namespace dxfreader
