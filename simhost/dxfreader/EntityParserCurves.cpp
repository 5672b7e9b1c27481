// The kinds whose shapes are curves and areas: SPLINE, HATCH, SOLID and TRACE, 3DFACE,
// IMAGE and WIPEOUT.
#include "simhost/dxfreader/EntityFields.h"
#include "simhost/dxfreader/EntityParser.h"
#include "simhost/dxfreader/Flattening.h"
#include "simhost/dxfreader/GroupCursor.h"
#include "simhost/dxfreader/PortableTrig.h"
#include "simhost/dxfreader/SplineCurve.h"

#include <cmath>
#include <utility>

namespace dxfreader {
namespace {

// A bit in group 70, which holds other flags too, so it is tested with &. kPathIsPolyline and
// kImageUsesClipping are bits in the same way, while kHatchSolid is a whole value compared with
// ==.
constexpr long kSplineClosed = 1;
constexpr long kHatchSolid = 1;
constexpr long kPathIsPolyline = 2;
constexpr long kImageUsesClipping = 4;
// Multiplied by the length of an ellipse edge's major axis, so a major axis 50 long is flattened
// to within 0.05 and the number of points does not depend on the drawing's units.
constexpr double kCurveTolerance = 0.001;  // of the curve's own size

// The values of group 72 in front of a hatch edge. ReadHatchPath stops reading edges at a value
// that is not listed here, as it cannot know which groups would follow.
enum EdgeType { kLineEdge = 1, kArcEdge = 2, kEllipseEdge = 3, kSplineEdge = 4 };

double Length(Point v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// A spline's groups from the cursor on: control points (with weights), knots, fit
// points and tangents, however they are ordered.
void ReadSplineGroups(GroupCursor& c, SplineDefinition& spline, bool edge) {
    while (!c.AtEnd()) {
        const int code = c.PeekCode();
        // Both codes are looked at before the point is taken, which is what allows the plain
        // dereference: TakePoint gives nothing unless x and y stand together. An x without its y
        // falls through to the last branches.
        if (code == 10 && c.PeekCode(1) == 20) {
            spline.controlPoints.push_back(*c.TakePoint(10));
        } else if (code == 11 && c.PeekCode(1) == 21) {
            spline.fitPoints.push_back(*c.TakePoint(11));
        } else if (code == 12 && c.PeekCode(1) == 22) {
            spline.startTangent = c.TakePoint(12);
        } else if (code == 13 && c.PeekCode(1) == 23) {
            spline.endTangent = c.TakePoint(13);
        } else if (code == 40) {
            // Weights are 42 in a hatch edge and 41 in a SPLINE entity, just as the degree is 94
            // or 71. The flag edge chooses the set, and a wrong choice would lose the weights and
            // the degree.
            spline.knots.push_back(*c.TakeNumber(40));
        } else if (code == (edge ? 42 : 41)) {
            spline.weights.push_back(*c.TakeNumber(code));
        } else if (!edge && code == 70) {
            spline.closed = (*c.TakeInteger(70) & kSplineClosed) != 0;
        } else if (code == (edge ? 94 : 71)) {
            spline.degree = static_cast<int>(*c.TakeInteger(code));
        } else if (edge && (code == 73 || code == 74 || code == 95 || code == 96)) {
            c.Advance();
        } else if (edge && code == 97 && (c.PeekCode(1) == 11 || c.PeekCode(1) == 12)) {
            // Code 97 has two meanings here. Followed by 11 or 12 it belongs to this spline;
            // otherwise it counts the path's source objects and must stay unread, so it goes on to
            // the return below.
            c.Advance();  // the fit points' count, from R2010
        } else if (edge) {
            // The group is left under the cursor, because ReadHatchPath expects to find the next
            // edge's 72 there.
            return;  // the next edge, or the path's end
        } else {
            c.Advance();
        }
    }
}

// A hatch path as it is read: each edge adds its points from its start on, the next edge
// (or the path closing) giving its end.
struct PathBuilder {
    Polyline path;

    void Add(Point p, double bulge = 0.0) { path.vertices.push_back({p, bulge}); }
    // The points of a curve but its last, where the next edge begins.
    void AddCurve(const std::vector<Point>& points, bool reversed) {
        if (points.empty()) return;
        // With points P0 to P4 this adds P0 to P3, or P4 down to P1 when reversed. The one left
        // out is the last in the direction of travel, so joined edges do not repeat a vertex. A
        // single point adds nothing.
        for (size_t k = 0; k + 1 < points.size(); ++k) Add(points[reversed ? points.size() - 1 - k : k]);
    }
};

// A clockwise edge's angles are written as their complements (360 - angle).
void ArcEdge(PathBuilder& b, Point centre, double radius, double start, double end, bool ccw) {
    double sweep = Degrees0To360(end - start);
    // Start 0 and end 360 differ but wrap to the same angle, which means a whole turn and not an
    // empty arc.
    if (sweep == 0.0 && end != start) sweep = 360.0;
    // Negating an angle equals taking its complement, up to a full turn. A clockwise edge written
    // 270 to 360 starts at -270, that is 90 degrees, and a signed sweep of -90 takes it to 0.
    const double from = ccw ? start : -start;
    const double signedSweep = ccw ? sweep : -sweep;
    const auto at = [&](double degrees) {
        const SineCosine r = SinCosDegrees(degrees);
        return Point{centre.x + radius * r.cosine, centre.y + radius * r.sine};
    };
    // A bulge is the tangent of a quarter of the sweep, and for 360 degrees that is the tangent of
    // 90, which has no value. So a full circle becomes two half circles, each with a bulge of 1 or
    // -1.
    if (sweep >= 360.0) {
        const double half = ccw ? 1.0 : -1.0;  // the tangent of 45 degrees
        b.Add(at(from), half);
        b.Add(at(from + signedSweep / 2.0), half);
        return;
    }
    // A sweep of 90 degrees gives tan 22.5 = 0.414 and a clockwise one -0.414. The vertex carries
    // the arc to whatever vertex follows it, so the end point is not added here.
    const SineCosine quarter = SinCosDegrees(signedSweep / 4.0);
    b.Add(at(from), quarter.sine / quarter.cosine);
}

// An ellipse edge's angles are angles, not parameters: t = atan2(sin a / ratio, cos a).
void EllipseEdge(PathBuilder& b, Point centre, Point major, double ratio, double start, double end,
                 bool ccw) {
    // Written as negated comparisons so that a NaN is turned away along with zero and negative
    // values. The ratio is a divisor below, and a major axis without length has no direction. The
    // edge then adds no points.
    if (!(ratio > 0.0) || !(Length(major) > 0.0)) return;
    // For a ratio of 0.5 and an angle of 45 degrees this is atan2(1.414, 0.707), a parameter of
    // about 63.4 degrees: the flatter the ellipse, the further the two drift apart between the
    // axes.
    const auto parameter = [&](double degrees) {
        const SineCosine r = SinCosDegrees(degrees);
        return Radians0To2Pi(Atan2(r.sine / ratio, r.cosine));
    };
    // The flattening runs with rising parameters, so a clockwise edge is turned into the same
    // stretch read counter-clockwise and its points are added backwards at the end. Written as 270
    // to 360 clockwise, it is flattened from 0 to 90 and added from 90 down.
    const double from = ccw ? start : 360.0 - end;
    const double to = ccw ? end : 360.0 - start;
    double sweepDegrees = Degrees0To360(to - from);
    if (sweepDegrees == 0.0 && to != from) sweepDegrees = 360.0;
    Ellipse e;
    e.centre = centre;
    e.major = major;
    e.ratio = ratio > 1.0 ? 1.0 : ratio;
    e.startParameter = sweepDegrees >= 360.0 ? 0.0 : parameter(from);
    double endParameter = sweepDegrees >= 360.0 ? kTwoPi : parameter(to);
    // The end has to lie beyond the start for the sweep to be positive. From 270 to 90 degrees the
    // parameters are 3pi/2 and pi/2, and the end becomes 5pi/2.
    if (endParameter <= e.startParameter) endParameter += kTwoPi;
    e.endParameter = endParameter;
    b.AddCurve(FlattenEllipse(e, kCurveTolerance * Length(major)), !ccw);
}

// One boundary path from its group 92 on; false when its groups are not a path's.
bool ReadHatchPath(GroupCursor& c, Polyline& out) {
    // Nothing is consumed when the next group is not a 92, and ParseHatch ends its loop on the
    // false returned here.
    const std::optional<long> flags = c.TakeInteger(92);
    if (!flags) return false;
    PathBuilder b;
    if (*flags & kPathIsPolyline) {
        const bool bulges = c.TakeInteger(72).value_or(0) != 0;
        // The closed flag is read just to move the cursor past it; a boundary is marked closed
        // below whatever the flag says.
        c.TakeInteger(73);
        const long count = c.TakeInteger(93).value_or(0);
        for (long k = 0; k < count; ++k) {
            const std::optional<Point> p = c.TakePoint(10);
            // The count from the file is an upper limit. The loop ends at the first vertex that is
            // not there, so a count that is too large adds no made-up points.
            if (!p) break;
            b.Add(*p, bulges ? c.NumberOr(42, 0.0) : 0.0);
        }
    } else {
        const long edges = c.TakeInteger(93).value_or(0);
        for (long k = 0; k < edges; ++k) {
            const std::optional<long> type = c.TakeInteger(72);
            if (!type) break;
            if (*type == kLineEdge) {
                const std::optional<Point> from = c.TakePoint(10);
                // The end point is taken to bring the cursor to the next edge and then dropped,
                // since that edge's start, or the closing of the path, supplies it.
                c.TakePoint(11);
                if (from) b.Add(*from);
            } else if (*type == kArcEdge) {
                const Point centre = c.TakePoint(10).value_or(Point{});
                const double radius = c.NumberOr(40, 0.0);
                const double start = c.NumberOr(50, 0.0), end = c.NumberOr(51, 360.0);
                const bool ccw = c.TakeInteger(73).value_or(1) != 0;
                ArcEdge(b, centre, radius, start, end, ccw);
            } else if (*type == kEllipseEdge) {
                const Point centre = c.TakePoint(10).value_or(Point{});
                const Point major = c.TakePoint(11).value_or(Point{});
                const double ratio = c.NumberOr(40, 1.0);
                const double start = c.NumberOr(50, 0.0), end = c.NumberOr(51, 360.0);
                const bool ccw = c.TakeInteger(73).value_or(1) != 0;
                EllipseEdge(b, centre, major, ratio, start, end, ccw);
            } else if (*type == kSplineEdge) {
                SplineDefinition spline;
                ReadSplineGroups(c, spline, true);
                // A spline that yields no points leaves a gap which the neighbouring vertices
                // bridge with a straight segment; the rest of the path is still read.
                if (const auto points = SplinePoints(spline)) b.AddCurve(*points, false);
            } else {
                // This leaves the edge loop, not the function. The points gathered so far are
                // kept, and the loop below moves the cursor to the next path.
                break;
            }
        }
    }
    // The source objects' count and handles, up to the next path.
    while (!c.AtEnd() && c.PeekCode() != 92 && c.PeekCode() != 75 && c.PeekCode() != 76) c.Advance();
    out = std::move(b.path);
    out.closed = true;
    return true;
}

}  // namespace

// Reads the whole entity in one pass, since in this mode ReadSplineGroups steps over codes it does
// not know instead of stopping. The curve is stored as straight segments, with a bulge of 0 at
// each vertex; a definition without a curve is reported through Skip.
void EntityParser::ParseSpline(Fields& f, std::vector<SourceEntity>& into) {
    GroupCursor c(f.groups, reader_);
    SplineDefinition spline;
    ReadSplineGroups(c, spline, false);
    std::optional<std::vector<Point>> points = SplinePoints(spline);
    if (!points) {
        Skip(into, "SPLINE (no curve)");
        return;
    }
    Polyline polyline;
    polyline.vertices.reserve(points->size());
    for (const Point& p : *points) polyline.vertices.push_back({p, 0.0});
    Add(f, std::move(polyline), into, Role::Spline);
}

void EntityParser::ParseHatch(Fields& f, std::vector<SourceEntity>& into) {
    GroupCursor c(f.groups, reader_);
    double elevation = 0.0;
    bool solid = false;
    long paths = 0;
    while (!c.AtEnd()) {
        const int code = c.PeekCode();
        if (code == 30) {
            elevation = *c.TakeNumber(30);
        } else if (code == 70) {
            solid = *c.TakeInteger(70) == kHatchSolid;
        } else if (code == 91) {
            paths = *c.TakeInteger(91);
            // The cursor must stop right behind the path count, where the first path's 92 is
            // expected. Without a group 91 the count stays 0 and the hatch yields nothing.
            break;
        } else {
            c.Advance();
        }
    }
    const Role role = solid ? Role::HatchFill : Role::HatchBoundary;
    bool first = true;
    for (long k = 0; k < paths; ++k) {
        Polyline path;
        if (!ReadHatchPath(c, path)) break;
        // Two vertices are enough for an area, as ArcEdge writes a full circle with just two. A
        // dropped path leaves first untouched, so the flag goes with the first path that is really
        // added.
        if (path.vertices.size() < 2) continue;
        AddInObjectCoordinates(f, std::move(path), elevation, into, role, first);
        first = false;
    }
}

// Its corners in the order 1, 2, 4, 3; three when the fourth is the third.
void EntityParser::ParseSolid(Fields& f, std::vector<SourceEntity>& into) {
    Polyline polyline;
    polyline.closed = true;
    const Point third = f.At(12);
    const Point fourth = f.Has(13) ? f.At(13) : third;
    // Corners 1 to 4 at (0,0), (1,0), (0,1), (1,1) give a square in the order 1, 2, 4, 3; taken as
    // 1, 2, 3, 4 the outline would cross itself.
    for (const Point& p : {f.At(10), f.At(11), fourth, third}) {
        const Point& last = polyline.vertices.empty() ? p : polyline.vertices.back().at;
        // A corner equal to the one before it is left out. This is how a repeated third corner
        // ends up as a triangle.
        if (polyline.vertices.empty() || p.x != last.x || p.y != last.y)
            polyline.vertices.push_back({p, 0.0});
    }
    AddInObjectCoordinates(f, std::move(polyline), f.Number(30), into, Role::SolidFill, true);
}

// Seen from above where its corners are at one height; its visible edges.
void EntityParser::ParseFace(Fields& f, std::vector<SourceEntity>& into) {
    const double z = f.Number(30);
    const double fourthZ = f.Has(33) ? f.Number(33) : f.Number(32);
    // The heights are compared exactly, so the slightest tilt makes the face count as not flat. A
    // missing fourth height is taken from the third corner.
    if (f.Number(31) != z || f.Number(32) != z || fourthZ != z) {
        Skip(into, "3DFACE (not flat)");
        return;
    }
    const Point corners[4] = {f.At(10), f.At(11), f.At(12), f.Has(13) ? f.At(13) : f.At(12)};
    const long hidden = f.Integer(70);
    // The low four bits of group 70 hide one edge each. With none set the face stays a single
    // closed outline; otherwise its visible edges become separate lines.
    if ((hidden & 15) == 0) {
        Polyline polyline;
        polyline.closed = true;
        for (const Point& p : corners) polyline.vertices.push_back({p, 0.0});
        if (corners[3].x == corners[2].x && corners[3].y == corners[2].y) polyline.vertices.pop_back();
        Add(f, std::move(polyline), into);
        return;
    }
    for (int edge = 0; edge < 4; ++edge) {
        const Point& a = corners[edge];
        const Point& b = corners[(edge + 1) % 4];
        // Bit k hides the edge from corner k to the next, counted from 0. A value of 5 hides edges
        // 0 and 2 and leaves 1 and 3. The comparison drops the edge without length that a triangle
        // has between its third and fourth corners.
        if ((hidden & (1L << edge)) == 0 && (a.x != b.x || a.y != b.y)) Add(f, Line{a, b}, into);
    }
}

// The frame: the clipping boundary where one is used, else the image's rectangle; in
// pixels from the image's top left corner, a pixel's centre on whole numbers.
void EntityParser::ParseImageFrame(Fields& f, std::vector<SourceEntity>& into) {
    GroupCursor c(f.groups, reader_);
    Point insert, u{1.0, 0.0}, v{0.0, 1.0}, size{1.0, 1.0};
    std::vector<Point> clip;
    // A WIPEOUT starts with its clipping switched on, so its boundary counts even when groups 70
    // and 280 are absent. Where they are present, their values replace these.
    long flags = f.type == "WIPEOUT" ? kImageUsesClipping : 0;
    long clipping = f.type == "WIPEOUT" ? 1 : 0;
    while (!c.AtEnd()) {
        const int code = c.PeekCode();
        if (code == 10 && c.PeekCode(1) == 20) {
            insert = *c.TakePoint(10);
        } else if (code == 11 && c.PeekCode(1) == 21) {
            u = *c.TakePoint(11);
        } else if (code == 12 && c.PeekCode(1) == 22) {
            v = *c.TakePoint(12);
        } else if (code == 13 && c.PeekCode(1) == 23) {
            size = *c.TakePoint(13);
        } else if (code == 14 && c.PeekCode(1) == 24) {
            clip.push_back(*c.TakePoint(14));
        } else if (code == 70) {
            flags = *c.TakeInteger(70);
        } else if (code == 280) {
            clipping = *c.TakeInteger(280);
        } else {
            c.Advance();
        }
    }
    if (!((flags & kImageUsesClipping) && clipping != 0) || clip.size() < 2)
        clip = {{-0.5, -0.5}, {size.x - 0.5, size.y - 0.5}};
    // Two points are opposite corners of a rectangle, and the other two are made from their
    // coordinates. The list is built from the old points before the assignment replaces them.
    if (clip.size() == 2) clip = {clip[0], {clip[1].x, clip[0].y}, clip[1], {clip[0].x, clip[1].y}};
    // Moves the zero point by half a pixel to make up for whole numbers lying on pixel centres.
    // For a size of 100 by 50, pixel x from -0.5 to 99.5 lands on 0 to 100 steps of u from the
    // insertion point.
    const Point origin{insert.x + u.x * 0.5 - v.x * 0.5, insert.y + u.y * 0.5 - v.y * 0.5};
    Polyline frame;
    frame.closed = true;
    for (const Point& p : clip) {
        // Pixel rows count downwards while v points up the image. With 50 rows, y = -0.5 gives
        // 50.5, less the half in origin 50 steps of v: the top edge. At y = 49.5 the result is 0,
        // the bottom edge.
        const double down = size.y - p.y;
        frame.vertices.push_back(
            {{origin.x + u.x * p.x + v.x * down, origin.y + u.y * p.x + v.y * down}, 0.0});
    }
    const Point& a = frame.vertices.front().at;
    const Point& b = frame.vertices.back().at;
    // A boundary that repeats its first point at the end loses the repeat, as the frame is closed
    // anyway. Equal input points go through the same arithmetic, so the exact comparison finds
    // them.
    if (frame.vertices.size() > 2 && a.x == b.x && a.y == b.y) frame.vertices.pop_back();
    Add(f, std::move(frame), into);
}

}  // namespace dxfreader
