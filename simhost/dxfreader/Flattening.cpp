/*
 * Turns arcs, ellipses and bulged polylines into points joined by chords. Steps decides from
 * radius, sweep and tolerance how many equal parts a curve is cut into, and the flattening
 * functions then evaluate the curve at those parts. Polylines go segment by segment, sending the
 * bulged ones through the same arc code. Sweeps are taken as end minus start, so an arc or ellipse
 * has to end above its start.
 */
#include "simhost/dxfreader/Flattening.h"

#include "simhost/dxfreader/Bulge.h"
#include "simhost/dxfreader/PortableTrig.h"

#include <cmath>

namespace dxfreader {
namespace {

// Steps of a curve of largest radius `radius` over `sweep` (radians): a chord over an
// angle d of it strays at most radius d^2 / 8 from the curve.
int Steps(double radius, double sweep, double tolerance) {
    // Unusable input, NaN included, gives a single chord from start to end rather than an error.
    if (!(tolerance > 0.0) || !(radius > 0.0) || !std::isfinite(radius) || !(sweep > 0.0)) return 1;
    // Solves radius d^2 / 8 = tolerance for d. Radius 100 and tolerance 0.1 give 0.0894 radians,
    // so a full turn takes 71 steps.
    const double step = std::sqrt(8.0 * tolerance / radius);
    const double steps = std::ceil(sweep / step);
    // Checked before the cast, because a huge double does not fit an int. One step fewer than the
    // limit, as n steps make n + 1 points.
    if (!(steps < kMaxCurvePoints - 1)) return kMaxCurvePoints - 1;
    return steps < 1.0 ? 1 : static_cast<int>(steps);
}

void AppendArc(const Arc& arc, double tolerance, std::vector<Point>& out, bool withFirst) {
    constexpr double kRadiansPerDegree = 0.017453292519943295;
    const double sweep = arc.endDegrees - arc.startDegrees;
    const int steps = Steps(arc.radius, sweep * kRadiansPerDegree, tolerance);
    for (int i = withFirst ? 0 : 1; i <= steps; ++i) {
        // The last point exactly at the end angle.
        const double degrees = i == steps ? arc.endDegrees : arc.startDegrees + sweep * i / steps;
        const SineCosine r = SinCosDegrees(degrees);
        out.push_back({arc.centre.x + arc.radius * r.cosine, arc.centre.y + arc.radius * r.sine});
    }
}

}  // namespace

Point EllipsePoint(const Ellipse& e, double t) {
    const SineCosine r = SinCosRadians(t);
    const Point minor{-e.major.y * e.ratio, e.major.x * e.ratio};
    return {e.centre.x + e.major.x * r.cosine + minor.x * r.sine,
            e.centre.y + e.major.y * r.cosine + minor.y * r.sine};
}

std::vector<Point> FlattenArc(const Arc& arc, double tolerance) {
    std::vector<Point> points;
    AppendArc(arc, tolerance, points, true);
    return points;
}

std::vector<Point> FlattenEllipse(const Ellipse& e, double tolerance) {
    // The length of the major axis stands for the largest radius in Steps, so the flatter
    // stretches get the same parameter step.
    const double radius = std::sqrt(e.major.x * e.major.x + e.major.y * e.major.y);
    const double sweep = e.endParameter - e.startParameter;
    const int steps = Steps(radius, sweep, tolerance);
    std::vector<Point> points;
    points.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        points.push_back(EllipsePoint(e, i == steps ? e.endParameter : e.startParameter + sweep * i / steps));
    }
    return points;
}

std::vector<Point> FlattenPolyline(const Polyline& polyline, double tolerance) {
    std::vector<Point> points;
    const size_t count = polyline.vertices.size();
    if (count == 0) return points;
    points.push_back(polyline.vertices[0].at);
    // A closed polyline has one more segment, from the last vertex back to the first. An open one
    // with a single vertex has none and yields just that point.
    const size_t segments = polyline.closed ? count : count - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vertex& from = polyline.vertices[i];
        const Point to = polyline.vertices[(i + 1) % count].at;
        if (!IsDrawableBulge(from.at, to, from.bulge)) {
            points.push_back(to);
            continue;
        }
        const Arc arc = ArcOfBulge(from.at, to, from.bulge);
        std::vector<Point> arcPoints;
        AppendArc(arc, tolerance, arcPoints, true);
        // The arc runs counter-clockwise; a negative bulge goes the other way.
        if (from.bulge < 0.0) arcPoints.assign(arcPoints.rbegin(), arcPoints.rend());
        // Just the inner points are taken from the arc. The ends come from the vertices
        // themselves, so rounding in the arc's centre and radius cannot open a gap between
        // segments.
        for (size_t k = 1; k + 1 < arcPoints.size(); ++k) points.push_back(arcPoints[k]);
        points.push_back(to);
    }
    return points;
}

}  // namespace dxfreader
