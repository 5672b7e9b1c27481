// An entity's shape carried through an Affine: through an insert, or from its object
// coordinate system into the drawing's. A similarity keeps every kind as it is; any
// other map turns circles and arcs into ellipses and a polyline with arcs into its lines
// and elliptical arcs, as other DXF readers explode them.
#pragma once

#include "simhost/dxfreader/Affine.h"
#include "simhost/dxfreader/Bulge.h"
#include "simhost/dxfreader/DxfDrawing.h"

#include <functional>

namespace dxfreader {

// Gives each resulting shape to `emit`; a shape that the map makes degenerate (an
// ellipse with no axis) gives nothing. Returns how many shapes it gave.
int PlaceShape(const Shape& shape, const Affine& m, const std::function<void(Shape&&)>& emit);

// A shape that must stay one shape through `m` (a hatch's path, a solid): a polyline
// whose arcs the map would turn into ellipses becomes the polyline of their points first,
// within 0.001 of its size. Any other shape is itself.
Shape KeptWhole(const Shape& shape, const Affine& m);

// The ellipse centre + a cos t + b sin t for t from start to start + sweep (radians,
// 0 <= sweep <= 2 pi; the whole when `full`) in the form of DxfDrawing.h; nothing when a
// and b are parallel or zero.
bool EllipseOfConjugateAxes(Point centre, Point a, Point b, double start, double sweep, bool full,
                            Ellipse& out);

}  // namespace dxfreader
