// What the finished drawing shows, in drawing coordinates (Y up), for every picture
// of it: the SVG, the DXF and the window draw from this one model. It holds the sketch
// geometry, each permanent ordinate dimension with its leader and value text, the
// figures, the dimensions placed beforehand, the origins, the layers in use with their
// colours and the bounds; for a screen also the preview dimensions of the last event.
// What cannot be drawn is left out here, once for all three, with a warning each. No
// output format is in it.
#pragma once

#include "simhost/core/HostValues.h"
#include "simhost/dxfreader/DxfDrawing.h"
#include "simhost/scene/SceneStyle.h"

#include <string>
#include <vector>

namespace simhost {

struct ScenePoint {
    double x = 0.0;
    double y = 0.0;
};

// The smallest box around the finite points given to it.
struct SceneBounds {
    bool any = false;
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    void Include(double x, double y);
};

// An ordinate dimension at angle 0 measures X (its leader is vertical), at 90 Y (its
// leader is horizontal); any other angle is drawn as a plain line from the origin.
enum class DimensionAxis { X, Y, Other };

struct SceneDimension {
    int elementId = 0;
    int layer = 0;  // its segment's
    DimensionAxis axis = DimensionAxis::Other;
    ScenePoint origin;
    ScenePoint measured;
    ScenePoint rowEnd;  // where the leader ends: on the row; the origin for another angle
    double offset = 0.0;
    double angle = 0.0;
    // Measured minus origin along the axis; the angle itself for another angle.
    double value = 0.0;
    std::string valueText;  // what every picture writes
    // The label starts beyond the row end and runs away from the measured point:
    // up (X) or right (Y) when true. Another angle's label runs right.
    bool labelRunsPositive = true;
    int paletteSlot = 0;  // its layer's colour in this drawing
    // How it is drawn: the leader from the measured point to `labelAt`, where the tick
    // and the label are. Both are the row end unless the label had to move along the
    // row, clear of its neighbours; then the leader jogs near the row (RowLayout.h).
    // Empty for another angle.
    std::vector<ScenePoint> leader;
    ScenePoint labelAt;
    int drawingColour = 0;  // its layer's, when the loaded drawing has the layer (SceneLayer)
};

struct SceneFigure {
    int elementId = 0;
    int layer = 0;
    ScenePoint at;
    int paletteSlot = 0;
    int drawingColour = 0;
};

struct ScenePlaced {
    int elementId = 0;
    ScenePoint ref1;
    ScenePoint ref2;
};

struct SceneLayer {
    int layer = 0;
    int dimensions = 0;
    int figures = 0;
    int paletteSlot = 0;  // LayerPalette.h
    // A host layer whose number the loaded drawing has as a layer name ("0", "3") is that
    // layer, in its colour (an AutoCAD colour index); 0 when the drawing has no such layer,
    // and the palette slot gives the colour.
    int drawingColour = 0;
};

// An entity of the drawing loaded from a file, drawn as it was read: on its own layer, in
// its own colour. Like the sketch it has no element id.
struct SceneDrawingEntity {
    dxfreader::Shape shape;
    std::string layer;  // its layer's name
    int colour = 7;     // an AutoCAD colour index, 1..255
    // An arc, an ellipse or a polyline as the points the SVG and the window join, within
    // 0.001 of the drawing's size of the curve; empty for the other kinds.
    std::vector<ScenePoint> path;
    // A filled area (a SOLID, a solid HATCH) on the first of its polylines: each of its
    // polylines' closed path, filled together, a point inside an odd number of them
    // inside (a hatch's islands). A solid hatch's polylines are not outlined.
    std::vector<std::vector<ScenePoint>> fill;
    bool outlined = true;
};

struct SceneDrawingLayer {
    std::string name;
    int colour = 7;
};

struct DrawingScene {
    // The loaded drawing, if any: its file's name, its layers in its order, its entities
    // in its order (inserts expanded), and the points a pick snaps to: circle, arc and
    // ellipse centres, the ends of lines, arcs and splines, every polyline vertex (not a
    // hatch's), and points.
    std::string drawingName;
    unsigned drawingCodePage = 0;  // the code page its texts were read in; 0 for UTF-8
    std::vector<SceneDrawingLayer> drawingLayers;
    std::vector<SceneDrawingEntity> drawing;
    std::vector<ScenePoint> snapPoints;
    std::vector<Sketch> sketches;
    std::vector<ScenePlaced> placed;
    std::vector<SceneDimension> dimensions;
    std::vector<SceneFigure> figures;
    std::vector<ScenePoint> origins;  // each drawable origin once, by x, then y
    std::vector<SceneLayer> layers;   // every layer with a dimension or figure, by number
    // Everything above: a circle with its whole radius, the drawing's entities by their
    // exact extents (a text by its insertion point), each dimension's origin, measured
    // point and row end.
    SceneBounds bounds;
    // The last event's preview dimensions, gone at the next one: only a screen shows
    // them, so they are in neither the layers nor the bounds. One that cannot be drawn
    // is left out without a warning.
    std::vector<SceneDimension> previews;
    // What was left out, one warning each ("dimension 105 (...) is left out of the
    // drawing: ..."), in the order drawn.
    std::vector<std::string> leftOut;
};

// Everything drawn lies within this distance of 0 along each axis, so that every
// picture's arithmetic (the bounds, the scale, a label's room) stays finite and exact
// enough; a coordinate that is not finite or lies beyond it is left out.
inline constexpr double kDrawableRange = 1e12;

// The centres of the drawing's circles and then of the sketch circles, each centre once
// (exactly equal coordinates), in that order, of those drawn whose radius lies within
// [minRadius, maxRadius].
std::vector<ScenePoint> CircleCentres(const DrawingScene& scene, double minRadius, double maxRadius);

// The part of the drawing a picture shows: the bounds with 8 % of room on each side
// (at least 1), 0..100 for an empty drawing, and the scale at which that fills a view
// of kViewWidth x kViewHeight picture units (the SVG's pixels) without distortion.
inline constexpr double kViewWidth = 720.0;
inline constexpr double kViewHeight = 540.0;
struct SceneView {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    double scale = 1.0;  // picture units per drawing unit
};
SceneView ViewOf(const SceneBounds& bounds);

// A number fixed with at most `decimals` decimals, trailing zeros dropped, never
// "-0"; non-finite values give "0".
std::string FixedNumber(double value, int decimals);

// A dimension's value as the pictures label it, as CAD programs do: fixed with at most
// 3 decimals, trailing zeros dropped, never "-0" ("12.5", "-3", "100000000005") up to
// kLargestFixedValue in magnitude, the most a dimension between two drawable points can
// measure; beyond that (only an angle can be) with at most 3 decimals in scientific form
// ("1.23e+308"); "nan", "inf" and "-inf" for the others.
inline constexpr double kLargestFixedValue = 2 * kDrawableRange;
std::string ValueText(double value);

}  // namespace simhost
