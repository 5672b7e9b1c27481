/*
 * Carries one shape through a map and hands the results to a callback. A similarity sends the
 * shape to the overload for its kind and gives one shape back. Under another map, circles, arcs
 * and ellipses are rewritten from their mapped conjugate axes, so a polyline with arcs may become
 * several shapes and a flattened circle none. A caller that needs exactly one shape straightens
 * such a polyline first and places the result afterwards.
 */
#include "simhost/dxfreader/ShapePlacement.h"

#include "simhost/dxfreader/Extents.h"
#include "simhost/dxfreader/Flattening.h"
#include "simhost/dxfreader/PortableTrig.h"

#include <cmath>

namespace dxfreader {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

double Length(Point v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Shape PlaceSimilar(const Line& line, const Affine& m) { return Line{m.Apply(line.from), m.Apply(line.to)}; }
Shape PlaceSimilar(const PointMark& point, const Affine& m) { return PointMark{m.Apply(point.at)}; }
Shape PlaceSimilar(const Circle& circle, const Affine& m) {
    return Circle{m.Apply(circle.centre), circle.radius * m.scale};
}
Shape PlaceSimilar(const Arc& arc, const Affine& m) {
    const Point centre = m.Apply(arc.centre);
    const double radius = arc.radius * m.scale;
    const double sweep = arc.endDegrees - arc.startDegrees;
    // Under a mirroring map a point at angle d lands at rotation - d, so the old end becomes the
    // new start and the sweep keeps its sign. An arc from 10 to 50 degrees with a rotation of 90
    // starts at 40 and still sweeps 40.
    if (m.mirrored) return ArcOfSweep(centre, radius, m.rotationDegrees - arc.endDegrees, sweep);
    return ArcOfSweep(centre, radius, arc.startDegrees + m.rotationDegrees, sweep);
}
Shape PlaceSimilar(const Ellipse& ellipse, const Affine& m) {
    Ellipse placed = ellipse;
    placed.centre = m.Apply(ellipse.centre);
    placed.major = m.ApplyToVector(ellipse.major);
    if (m.mirrored && !ellipse.IsFull()) {
        // The minor axis now points the other way: t runs backwards.
        placed.startParameter = Radians0To2Pi(-ellipse.endParameter);
        // Start plus sweep, not reduced again, so the end may pass 2 pi: 1 to 2 becomes about
        // 4.283 to 5.283, and 5 to 7 about 5.566 to 7.566.
        placed.endParameter = placed.startParameter + (ellipse.endParameter - ellipse.startParameter);
    }
    return placed;
}
Shape PlaceSimilar(const Polyline& polyline, const Affine& m) {
    Polyline placed;
    placed.closed = polyline.closed;
    placed.vertices.reserve(polyline.vertices.size());
    // A bulge depends on the angle its arc covers, which a similarity keeps; a mirror changes just
    // the side it bends to.
    for (const Vertex& v : polyline.vertices)
        placed.vertices.push_back({m.Apply(v.at), m.mirrored ? -v.bulge : v.bulge});
    return placed;
}
Shape PlaceSimilar(const Text& text, const Affine& m) {
    Text placed = text;
    placed.at = m.Apply(text.at);
    placed.height = text.height * m.scale;
    // With a map rotation of 30 and a text at 50 degrees, the mirrored case gives -20, brought to
    // 340; the plain one gives 80.
    placed.rotationDegrees = Degrees0To360(m.mirrored ? m.rotationDegrees - text.rotationDegrees
                                                      : m.rotationDegrees + text.rotationDegrees);
    return placed;
}

// An arc as an ellipse through any map.
bool EllipseOfArc(const Arc& arc, bool full, const Affine& m, Ellipse& out) {
    // Radii along x and y make t the arc's own angle, so start and sweep need no more than turning
    // into radians.
    return EllipseOfConjugateAxes(m.Apply(arc.centre), m.ApplyToVector({arc.radius, 0.0}),
                                  m.ApplyToVector({0.0, arc.radius}), arc.startDegrees * kRadiansPerDegree,
                                  (arc.endDegrees - arc.startDegrees) * kRadiansPerDegree, full, out);
}

int PlaceGeneral(const Shape& shape, const Affine& m, const std::function<void(Shape&&)>& emit) {
    Ellipse ellipse;
    if (const auto* circle = std::get_if<Circle>(&shape)) {
        if (!EllipseOfArc(Arc{circle->centre, circle->radius, 0.0, 360.0}, true, m, ellipse)) return 0;
        emit(std::move(ellipse));
        return 1;
    }
    if (const auto* arc = std::get_if<Arc>(&shape)) {
        if (!EllipseOfArc(*arc, false, m, ellipse)) return 0;
        emit(std::move(ellipse));
        return 1;
    }
    if (const auto* e = std::get_if<Ellipse>(&shape)) {
        // The major axis turned a quarter counter-clockwise and scaled: (4, 0) with ratio 0.5
        // gives (0, 2).
        const Point minor{-e->major.y * e->ratio, e->major.x * e->ratio};
        if (!EllipseOfConjugateAxes(m.Apply(e->centre), m.ApplyToVector(e->major), m.ApplyToVector(minor),
                                    e->startParameter, e->endParameter - e->startParameter, e->IsFull(),
                                    ellipse)) {
            return 0;
        }
        emit(std::move(ellipse));
        return 1;
    }
    if (const auto* polyline = std::get_if<Polyline>(&shape)) {
        if (!HasDrawableArc(*polyline)) {
            Polyline placed = *polyline;
            for (Vertex& v : placed.vertices) v.at = m.Apply(v.at);
            emit(std::move(placed));
            return 1;
        }
        // Its segments one by one: lines, and the arcs as ellipses.
        const size_t count = polyline->vertices.size();
        // Four vertices make 4 segments when closed, 3 when open. The test for none keeps count -
        // 1 from wrapping round.
        const size_t segments = polyline->closed ? count : (count > 0 ? count - 1 : 0);
        int emitted = 0;
        for (size_t i = 0; i < segments; ++i) {
            const Vertex& from = polyline->vertices[i];
            const Vertex& to = polyline->vertices[(i + 1) % count];
            if (from.at.x == to.at.x && from.at.y == to.at.y) continue;
            if (!IsDrawableBulge(from.at, to.at, from.bulge)) {
                emit(Line{m.Apply(from.at), m.Apply(to.at)});
                ++emitted;
                continue;
            }
            if (EllipseOfArc(ArcOfBulge(from.at, to.at, from.bulge), false, m, ellipse)) {
                emit(std::move(ellipse));
                ++emitted;
            }
        }
        return emitted;
    }
    if (const auto* text = std::get_if<Text>(&shape)) {
        const SineCosine r = SinCosDegrees(text->rotationDegrees);
        const Point along = m.ApplyToVector({r.cosine, r.sine});
        // The new height is the length of the mapped up vector; its slant against the baseline is
        // dropped. Stretching x by 2 takes a text of height 3 at 90 degrees to height 6, still at
        // 90.
        const Point up = m.ApplyToVector({-r.sine * text->height, r.cosine * text->height});
        Text placed = *text;
        placed.at = m.Apply(text->at);
        placed.height = Length(up);
        placed.rotationDegrees = Degrees0To360(Atan2Degrees(along.y, along.x));
        if (!std::isfinite(placed.rotationDegrees)) placed.rotationDegrees = 0.0;
        emit(std::move(placed));
        return 1;
    }
    // Lines and points are left here: their overloads use m.Apply alone, which holds without a
    // similarity too.
    emit(std::visit([&m](const auto& s) { return PlaceSimilar(s, m); }, shape));
    return 1;
}

}  // namespace

bool EllipseOfConjugateAxes(Point centre, Point a, Point b, double start, double sweep, bool full,
                            Ellipse& out) {
    // |a cos t + b sin t| is largest at t0 = atan2(2 a.b, |a|^2 - |b|^2) / 2.
    const double aa = a.x * a.x + a.y * a.y;
    const double bb = b.x * b.x + b.y * b.y;
    const double ab = a.x * b.x + a.y * b.y;
    // For a = (1, 0) and b = (0, 2) this is atan2(0, -3) / 2 = pi / 2: b becomes the major axis,
    // (-1, 0) the minor, and the ratio is 0.5.
    const double t0 = 0.5 * Atan2(2.0 * ab, aa - bb);
    const SineCosine r = SinCosRadians(t0);
    // a cos t + b sin t = major cos(t - t0) + minor sin(t - t0)
    Point major{a.x * r.cosine + b.x * r.sine, a.y * r.cosine + b.y * r.sine};
    Point minor{-a.x * r.sine + b.x * r.cosine, -a.y * r.sine + b.y * r.cosine};
    const double majorLength = Length(major);
    const double minorLength = Length(minor);
    // The negated comparisons also catch NaN. Nothing is written to `out` before this point, so a
    // failure leaves it as it was.
    if (!(majorLength > 0.0) || !(minorLength > 0.0) || !std::isfinite(majorLength + minorLength))
        return false;
    // A negative cross product puts the minor axis clockwise of the major, while an Ellipse
    // implies it counter-clockwise.
    const bool backwards = major.x * minor.y - major.y * minor.x < 0.0;
    out.centre = centre;
    out.major = major;
    out.ratio = minorLength >= majorLength ? 1.0 : minorLength / majorLength;
    if (full) {
        out.startParameter = 0.0;
        out.endParameter = kTwoPi;
        return true;
    }
    // With the minor axis on the other side, t - t0 runs backwards.
    out.startParameter = Radians0To2Pi(backwards ? t0 - (start + sweep) : start - t0);
    out.endParameter = out.startParameter + sweep;
    return true;
}

Shape KeptWhole(const Shape& shape, const Affine& m) {
    constexpr double kPartOfSize = 0.001;
    const auto* polyline = std::get_if<Polyline>(&shape);
    if (m.similar || !polyline) return shape;
    if (!HasDrawableArc(*polyline)) return shape;
    Polyline straight;
    straight.closed = polyline->closed;
    // The points stay in the shape's own coordinates: the caller still has to place the result
    // through `m`.
    std::vector<Point> points = FlattenPolyline(*polyline, ExtentsOf(shape).Size() * kPartOfSize);
    // The closed flag already joins the last vertex to the first, so a repeated first point would
    // add a side of no length.
    if (polyline->closed && points.size() > 1) points.pop_back();
    straight.vertices.reserve(points.size());
    for (const Point& p : points) straight.vertices.push_back({p, 0.0});
    return straight;
}

int PlaceShape(const Shape& shape, const Affine& m, const std::function<void(Shape&&)>& emit) {
    if (!m.similar) return PlaceGeneral(shape, m, emit);
    emit(std::visit([&m](const auto& s) { return PlaceSimilar(s, m); }, shape));
    return 1;
}

}  // namespace dxfreader
