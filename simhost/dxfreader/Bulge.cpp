/*
 * Computes the centre, radius and angles of the arc a polyline segment's bulge describes. The
 * drawable test and the arc both take their centre from BulgeCentre, so they agree on it.
 * ArcOfBulge checks nothing: call it after IsDrawableBulge has said yes, as a bulge of 0 would
 * divide by zero.
 */
#include "simhost/dxfreader/Bulge.h"

#include "simhost/dxfreader/PortableTrig.h"

#include <cmath>

namespace dxfreader {

Arc ArcOfSweep(Point centre, double radius, double startDegrees, double sweepDegrees) {
    const double from = Degrees0To360(startDegrees);
    // The end is not taken back into 0..360: a start of 270 with a sweep of 180 gives 270..450.
    return Arc{centre, radius, from, from + sweepDegrees};
}

namespace {

// The centre lies beside the chord's middle by half the chord times cot(angle / 2),
// which is (1 - b^2) / (2 b) for the bulge b = tan(angle / 4).
Point BulgeCentre(Point from, Point to, double bulge) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    // From (0,0) to (1,0) with bulge 0.41421, a quarter circle, this is 0.5 and the centre (0.5,
    // 0.5); a bulge of 1 gives 0, the chord's middle.
    const double beside = (1.0 - bulge * bulge) / (2.0 * bulge) * 0.5;
    return {from.x + 0.5 * dx - beside * dy, from.y + 0.5 * dy + beside * dx};
}

bool Within(double value) { return std::fabs(value) <= kLargestArcCoordinate; }

}  // namespace

bool IsDrawableBulge(Point from, Point to, double bulge) {
    if (bulge == 0.0 || !std::isfinite(bulge) || (from.x == to.x && from.y == to.y)) return false;
    const Point centre = BulgeCentre(from, to, bulge);
    const double dx = from.x - centre.x, dy = from.y - centre.y;
    // Within also says finite: NaN compares false. The radius squared, so no root.
    return Within(centre.x) && Within(centre.y) &&
           dx * dx + dy * dy <= kLargestArcCoordinate * kLargestArcCoordinate;
}

bool HasDrawableArc(const Polyline& polyline) {
    const size_t n = polyline.vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const Vertex& v = polyline.vertices[i];
        if ((polyline.closed || i + 1 < n) &&
            IsDrawableBulge(v.at, polyline.vertices[(i + 1) % n].at, v.bulge))
            return true;
    }
    return false;
}

Arc ArcOfBulge(Point from, Point to, double bulge) {
    const Point centre = BulgeCentre(from, to, bulge);
    const double rx = from.x - centre.x, ry = from.y - centre.y;
    const double radius = std::sqrt(rx * rx + ry * ry);
    const double a = Atan2Degrees(from.y - centre.y, from.x - centre.x);
    const double b = Atan2Degrees(to.y - centre.y, to.x - centre.x);
    // An Arc runs counter-clockwise, so a clockwise segment is given from its far end: (0,0) to
    // (2,0) with bulge -1 has a = 180, b = 0 and becomes 0..180.
    return bulge > 0.0 ? ArcOfSweep(centre, radius, a, Degrees0To360(b - a))
                       : ArcOfSweep(centre, radius, b, Degrees0To360(a - b));
}

}  // namespace dxfreader
