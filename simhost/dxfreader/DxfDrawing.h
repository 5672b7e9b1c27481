// A drawing read from a file: its layers and its entities, every insert expanded (the
// blocks of dimensions and tables too), in model space coordinates and in the file's
// order. Each entity has its layer and its
// colour resolved (an index of AutoCAD's colour index, 1..255). Nothing of the stand-in
// host is in it.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace dxfreader {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

struct Layer {
    std::string name;  // UTF-8, as the file spells it
    int colour = 7;
};

struct Line {
    Point from;
    Point to;
};

struct Circle {
    Point centre;
    double radius = 0.0;
};

// Counter-clockwise from start to end, degrees; 0 <= start < 360, start <= end <= start + 360
// (equal only for an arc of no length).
struct Arc {
    Point centre;
    double radius = 0.0;
    double startDegrees = 0.0;
    double endDegrees = 360.0;
};

// The points centre + major cos t + minor sin t for t from start to end (radians,
// 0 <= start < 2 pi, start <= end <= start + 2 pi), where minor is major turned a quarter
// counter-clockwise and scaled by ratio (0 < ratio <= 1).
struct Ellipse {
    Point centre;
    Point major;
    double ratio = 1.0;
    double startParameter = 0.0;
    double endParameter = 6.283185307179586;
    bool IsFull() const { return startParameter == 0.0 && endParameter == 6.283185307179586; }
};

// A segment's bulge is the tangent of a quarter of its arc's angle, positive counter-
// clockwise; 0 for a straight one. The last vertex's bulge is used only when closed.
struct Vertex {
    Point at;
    double bulge = 0.0;
};

struct Polyline {
    std::vector<Vertex> vertices;
    bool closed = false;
};

struct PointMark {
    Point at;
};

struct Text {
    Point at;  // the insertion point
    double height = 0.0;
    double rotationDegrees = 0.0;
    std::string text;  // UTF-8, plain: no formatting codes
};

using Shape = std::variant<Line, Circle, Arc, Ellipse, Polyline, PointMark, Text>;

// What an entity's shape stands for where it is more than the file's entity of its kind:
// how it is filled and which of its points a pick snaps to.
enum class Role : unsigned char {
    Plain,          // as its kind: a LINE, or a line of a DIMENSION's block, a LEADER's path
    Spline,         // a SPLINE as the polyline of its points: snapped to at its two ends only
    HatchBoundary,  // a boundary path of a HATCH with a pattern: drawn, never snapped to
    HatchFill,      // a boundary path of a solid HATCH: filled with its area's, never snapped to
    SolidFill,      // a SOLID or a TRACE: filled, snapped to at its corners
};

inline bool IsFilled(Role role) { return role == Role::HatchFill || role == Role::SolidFill; }

struct Entity {
    Shape shape;
    int layer = 0;  // index into DxfDrawing::layers
    int colour = 7;
    Role role = Role::Plain;
    // A filled entity's area, from 0 in the drawing's order: the closed polylines of one
    // area stand one after another and are filled together, a point inside an odd number
    // of them being inside (a hatch's islands). -1 for an entity that is not filled.
    int area = -1;
};

struct DxfDrawing {
    std::string version;        // $ACADVER, "AC1015"; empty when the header lacks it
    unsigned codePage = 1252;   // how texts before R2007 were decoded; 0 for UTF-8
    std::vector<Layer> layers;  // the layer table's, then those only entities name
    std::vector<Entity> entities;
    std::vector<std::string> warnings;                  // one line each
    std::vector<std::pair<std::string, long>> skipped;  // left out, by entity type, by name
};

}  // namespace dxfreader
