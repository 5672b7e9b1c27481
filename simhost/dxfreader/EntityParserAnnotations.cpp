// The kinds that annotate: DIMENSION and ACAD_TABLE (their geometry blocks, as the
// program that wrote them drew them), LEADER and MLEADER (lines and text), ATTRIB and
// ATTDEF.
#include "simhost/dxfreader/EntityFields.h"
#include "simhost/dxfreader/EntityParser.h"
#include "simhost/dxfreader/GroupCursor.h"
#include "simhost/dxfreader/PlainText.h"
#include "simhost/dxfreader/PortableTrig.h"
#include "simhost/dxfreader/SplineCurve.h"

#include <cmath>
#include <utility>

namespace dxfreader {
namespace {

constexpr long kAttributeInvisible = 1;
constexpr long kAttributeConstant = 2;
constexpr long kLeaderSplinePath = 1;
constexpr long kMLeaderInvisibleLines = 0;

Polyline OpenPolyline(const std::vector<Point>& points) {
    Polyline polyline;
    polyline.vertices.reserve(points.size());
    for (const Point& p : points) polyline.vertices.push_back({p, 0.0});
    return polyline;
}

double TextRotation(Point direction, double fallback) {
    if (direction.x == 0.0 && direction.y == 0.0) return fallback;
    const double degrees = Atan2Degrees(direction.y, direction.x);
    return std::isfinite(degrees) ? Degrees0To360(degrees) : fallback;
}

}  // namespace

// Its block is in the drawing's coordinates, moved by the point for clones (group 12).
void EntityParser::ParseDimension(Fields& f, std::vector<SourceEntity>& into) {
    if (f.name.empty()) {
        Skip(into, Printable(f.type) + " (no block)");
        return;
    }
    InsertItem insert;
    insert.blockKey = UpperCase(f.name);
    insert.at = f.At(12);
    Affine ocs;
    if (ObjectCoordinates(f.nx, f.ny, f.nz, f.Number(32), ocs)) insert.at = ocs.Apply(insert.at);
    AddInsert(f, std::move(insert), into);
}

// A block reference of its own block, as an INSERT is.
void EntityParser::ParseTable(Fields& f, std::vector<SourceEntity>& into) {
    if (f.name.empty()) {
        Skip(into, "ACAD_TABLE (no block)");
        return;
    }
    ParseInsert(f, into);
}

void EntityParser::ParseLeader(Fields& f, std::vector<SourceEntity>& into) {
    GroupCursor c(f.groups, reader_);
    std::vector<Point> vertices;
    long path = 0;
    while (!c.AtEnd()) {
        if (c.PeekCode() == 10 && c.PeekCode(1) == 20) {
            vertices.push_back(*c.TakePoint(10));
        } else if (c.PeekCode() == 72) {
            path = *c.TakeInteger(72);
        } else {
            c.Advance();
        }
    }
    if (vertices.size() < 2) {
        Skip(into, "LEADER (no path)");
        return;
    }
    if (path == kLeaderSplinePath && vertices.size() > 2) {
        SplineDefinition spline;
        spline.fitPoints = vertices;
        const size_t n = vertices.size();
        spline.startTangent = Point{vertices[1].x - vertices[0].x, vertices[1].y - vertices[0].y};
        spline.endTangent =
            Point{vertices[n - 1].x - vertices[n - 2].x, vertices[n - 1].y - vertices[n - 2].y};
        if (const auto points = SplinePoints(spline)) {
            Add(f, OpenPolyline(*points), into, Role::Spline);
            return;
        }
    }
    Add(f, OpenPolyline(vertices), into);
}

// Its leaders' lines (each to its leader's last point, then the dogleg) and its text.
void EntityParser::ParseMLeader(Fields& f, std::vector<SourceEntity>& into) {
    GroupCursor c(f.groups, reader_);
    enum class In { Entity, Context, Leader, LeaderLine } in = In::Entity;
    std::string text;
    bool hasText = false;
    Point textAt, textDirection;
    double textHeight = 0.0;
    std::vector<std::vector<Point>> lines;  // of the leader being read
    std::vector<Polyline> drawn;
    Point last, dogleg;
    double doglegLength = 0.0;
    bool hasDogleg = false;
    long lineType = 1;
    const auto endLeader = [&]() {
        for (std::vector<Point>& line : lines) {
            line.push_back(last);
            if (line.size() >= 2) drawn.push_back(OpenPolyline(line));
        }
        if (hasDogleg && doglegLength != 0.0)
            drawn.push_back(
                OpenPolyline({last, {last.x + dogleg.x * doglegLength, last.y + dogleg.y * doglegLength}}));
        lines.clear();
        hasDogleg = false;
        doglegLength = 0.0;
    };
    while (!c.AtEnd()) {
        const Group& g = c.Peek();
        const std::string_view value = Trimmed(g.value);
        if (g.code == 300 && value == "CONTEXT_DATA{") {
            in = In::Context;
        } else if (g.code == 301 && in == In::Context) {
            in = In::Entity;
        } else if (g.code == 302 && in == In::Context) {
            in = In::Leader;
        } else if (g.code == 303 && in == In::Leader) {
            endLeader();
            in = In::Context;
        } else if (g.code == 304 && in == In::Leader) {
            lines.emplace_back();
            in = In::LeaderLine;
        } else if (g.code == 305 && in == In::LeaderLine) {
            in = In::Leader;
        } else if (in == In::Context && g.code == 304) {
            text = decoder_.Decode(g.value);
            hasText = true;
        } else if (in == In::Context && g.code == 41) {
            textHeight = Number(g);
        } else if (in == In::Context && (g.code == 12 || g.code == 13) && c.PeekCode(1) == g.code + 10) {
            (g.code == 12 ? textAt : textDirection) = *c.TakePoint(g.code);
            continue;
        } else if (in == In::Leader && (g.code == 10 || g.code == 11) && c.PeekCode(1) == g.code + 10) {
            (g.code == 10 ? last : dogleg) = *c.TakePoint(g.code);
            continue;
        } else if (in == In::Leader && g.code == 291) {
            hasDogleg = Integer(g) != 0;
        } else if (in == In::Leader && g.code == 40) {
            doglegLength = Number(g);
        } else if (in == In::LeaderLine && g.code == 10 && c.PeekCode(1) == 20) {
            lines.back().push_back(*c.TakePoint(10));
            continue;
        } else if (in == In::Entity && g.code == 170) {
            lineType = Integer(g);
        }
        c.Advance();
    }
    if (lineType != kMLeaderInvisibleLines) {
        for (Polyline& polyline : drawn) Add(f, std::move(polyline), into);
    }
    if (hasText) Add(f, Text{textAt, textHeight, TextRotation(textDirection, 0.0), PlainMText(text)}, into);
}

// At its own place in its container: the insert's coordinates are not its own.
void EntityParser::ParseAttribute(Fields& f, std::vector<SourceEntity>& into) {
    if (f.Integer(70) & kAttributeInvisible) return;
    ParseText(f, into);
}

// A constant one is part of its block's drawing; the others only ask for a value, and
// an insert draws its ATTRIBs instead. Outside a block, its tag is what CAD programs show.
void EntityParser::ParseAttributeDefinition(Fields& f, std::vector<SourceEntity>& into) {
    const long flags = f.Integer(70);
    if (flags & kAttributeInvisible) return;
    if (modelSpace_) {
        f.text = f.name;
    } else if (!(flags & kAttributeConstant)) {
        return;
    }
    ParseText(f, into);
}

}  // namespace dxfreader
