// A map of the plane, x' = a x + b y + e, y' = c x + d y + f: an insert's placement, an
// entity's object coordinate system seen from above, and what they make together.
// When the map is a similarity, scale * rotation * (mirrored ? a mirror in the x axis :
// nothing), its rotation is kept in degrees as well, added up exactly, so that an
// arc's angles turn by exactly 90 where the insert says 90.
#pragma once

#include "simhost/dxfreader/DxfDrawing.h"

namespace dxfreader {

struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;
    bool similar = true;
    double scale = 1.0;
    double rotationDegrees = 0.0;
    bool mirrored = false;

    Point Apply(Point p) const { return {a * p.x + b * p.y + e, c * p.x + d * p.y + f}; }
    Point ApplyToVector(Point v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    bool IsIdentity() const { return a == 1.0 && b == 0.0 && c == 0.0 && d == 1.0 && e == 0.0 && f == 0.0; }
};

Affine Translation(Point by);
// Rotation by degrees after scaling by (sx, sy), either of which may be negative.
Affine RotationAndScale(double degrees, double sx, double sy);
// outer after inner.
Affine Compose(const Affine& outer, const Affine& inner);

// The object coordinate system of an extrusion direction (the arbitrary axis rule),
// seen from above, with the entity's elevation: nothing when the direction is zero.
bool ObjectCoordinates(double nx, double ny, double nz, double elevation, Affine& out);

}  // namespace dxfreader
