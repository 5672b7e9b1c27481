/*
 * Computes bounding boxes by feeding a few decisive points of a shape into a box that grows to
 * hold them. ExtentsOf visits a shape, or the shapes of a whole drawing, with ShapeExtents, which
 * writes into the caller's box through a reference. Curves contribute their ends and the places
 * where they turn back in x or y; polyline segments with a drawable bulge are measured as arcs. A
 * box that has taken in no point is empty, and its coordinates mean nothing until then.
 */
#include "simhost/dxfreader/Extents.h"

#include "simhost/dxfreader/Bulge.h"
#include "simhost/dxfreader/Flattening.h"
#include "simhost/dxfreader/PortableTrig.h"

#include <cmath>

namespace dxfreader {
namespace {

void IncludeArc(Extents& box, const Arc& arc) {
    const auto at = [&arc](double degrees) {
        const SineCosine r = SinCosDegrees(degrees);
        return Point{arc.centre.x + arc.radius * r.cosine, arc.centre.y + arc.radius * r.sine};
    };
    box.Include(at(arc.startDegrees));
    box.Include(at(arc.endDegrees));
    // The quarter points inside the sweep.
    for (double quarter = std::ceil(arc.startDegrees / 90.0) * 90.0; quarter < arc.endDegrees;
         quarter += 90.0) {
        // An arc from 30 to 200 degrees adds its points at 90 and 180. The loop counts upwards, so
        // it relies on an end angle above the start, past 360 where the arc crosses 0.
        box.Include(at(quarter));
    }
}

// Where x(t) = cx + ux cos t + vx sin t is extreme: t = atan2(vx, ux) and t + pi.
void IncludeEllipse(Extents& box, const Ellipse& e) {
    const Point minor{-e.major.y * e.ratio, e.major.x * e.ratio};
    const double sweep = e.endParameter - e.startParameter;
    const auto inside = [&](double t) {
        // fmod keeps the sign of its first argument, hence the correction by a full turn. With a
        // start of 3pi/2 and an end of 5pi/2, t = 0 gives -3pi/2, then pi/2, which is within the
        // sweep of pi.
        double from = std::fmod(t - e.startParameter, kTwoPi);
        if (from < 0.0) from += kTwoPi;
        return from <= sweep;
    };
    if (e.IsFull()) {
        // The greatest value of ux cos t + vx sin t is the root of ux^2 + vx^2, so a full ellipse
        // needs no search for its extreme parameters.
        const double hx = std::sqrt(e.major.x * e.major.x + minor.x * minor.x);
        const double hy = std::sqrt(e.major.y * e.major.y + minor.y * minor.y);
        box.Include({e.centre.x - hx, e.centre.y - hy});
        box.Include({e.centre.x + hx, e.centre.y + hy});
        return;
    }
    box.Include(EllipsePoint(e, e.startParameter));
    box.Include(EllipsePoint(e, e.endParameter));
    const double tx = Atan2(minor.x, e.major.x);
    const double ty = Atan2(minor.y, e.major.y);
    for (double t : {tx, tx + kPi, ty, ty + kPi}) {
        if (inside(t)) box.Include(EllipsePoint(e, t));
    }
}

struct ShapeExtents {
    Extents& box;
    void operator()(const Line& s) const {
        box.Include(s.from);
        box.Include(s.to);
    }
    void operator()(const Circle& s) const {
        box.Include({s.centre.x - s.radius, s.centre.y - s.radius});
        box.Include({s.centre.x + s.radius, s.centre.y + s.radius});
    }
    void operator()(const Arc& s) const { IncludeArc(box, s); }
    void operator()(const Ellipse& s) const { IncludeEllipse(box, s); }
    void operator()(const Polyline& s) const {
        const size_t count = s.vertices.size();
        for (size_t i = 0; i < count; ++i) {
            box.Include(s.vertices[i].at);
            const bool hasNext = s.closed || i + 1 < count;
            // The modulo brings the last vertex back to the first, which matters for a closed
            // polyline; hasNext keeps an open one from gaining that segment.
            const Point next = s.vertices[(i + 1) % count].at;
            if (hasNext && IsDrawableBulge(s.vertices[i].at, next, s.vertices[i].bulge)) {
                IncludeArc(box, ArcOfBulge(s.vertices[i].at, next, s.vertices[i].bulge));
            }
        }
    }
    void operator()(const PointMark& s) const { box.Include(s.at); }
    void operator()(const Text& s) const { box.Include(s.at); }
};

}  // namespace

void Extents::Include(Point p) {
    // The first point sets all four sides. Growing from the initial zeros instead would pull the
    // origin into the box.
    if (!any) {
        any = true;
        minX = maxX = p.x;
        minY = maxY = p.y;
        return;
    }
    minX = p.x < minX ? p.x : minX;
    maxX = p.x > maxX ? p.x : maxX;
    minY = p.y < minY ? p.y : minY;
    maxY = p.y > maxY ? p.y : maxY;
}

void Extents::IncludeBox(const Extents& other) {
    // An empty box still holds zeros, which would otherwise be added as a point at the origin.
    if (!other.any) return;
    Include({other.minX, other.minY});
    Include({other.maxX, other.maxY});
}

double Extents::Size() const {
    if (!any) return 0.0;
    const double w = maxX - minX;
    const double h = maxY - minY;
    return w > h ? w : h;
}

Extents ExtentsOf(const Shape& shape) {
    Extents box;
    std::visit(ShapeExtents{box}, shape);
    return box;
}

Extents ExtentsOf(const DxfDrawing& drawing) {
    Extents box;
    for (const Entity& entity : drawing.entities) std::visit(ShapeExtents{box}, entity.shape);
    return box;
}

}  // namespace dxfreader
