// What the DXF file draws, in drawing units, before it is written out: the scene's
// geometry as CAD entities, with the sizes of the SVG picture (a picture unit is
// 1 / scale drawing units), and each ordinate dimension with the entities of its
// block. What the scene left out is not in it; the scene's warnings come with it.
#pragma once

#include "simhost/scene/Scene.h"

#include <string>
#include <vector>

namespace simhost {

// AutoCAD colour index of an entity that takes its layer's colour.
inline constexpr int kColourByLayer = 256;

struct DxfEntity {
    // The first four are the host's own; the others come only from a loaded drawing.
    enum class Kind { Line, Circle, Polygon, Text, Arc, Ellipse, Point, Polyline };
    Kind kind = Kind::Line;
    std::string layer;
    int colour = kColourByLayer;
    bool dashed = false;
    // A line's two ends, a circle's or an arc's centre, a closed polygon's corners, a
    // polyline's vertices, a text's start and, when it is not left-aligned, its alignment
    // point, an ellipse's centre and the end of its major axis (from the centre), a point.
    std::vector<ScenePoint> points;
    double radius = 0.0;
    std::vector<double> bulges;  // a polyline's, one a vertex
    bool closed = false;         // a polyline's
    double start = 0.0;          // an arc's angles (degrees), an ellipse's parameters (radians)
    double end = 0.0;
    double ratio = 1.0;  // an ellipse's minor to major axis
    std::string text;
    double height = 0.0;
    double rotation = 0.0;  // degrees
    int alignment = 0;      // 0 left, 1 centred, 2 right
    // Made by the command (a figure), not drawn by the host around it: what a merge into
    // the loaded drawing's own file writes beside the dimensions.
    bool created = false;
};

struct DxfDimension {
    SceneDimension dimension;
    std::string layer;
    ScenePoint textMiddle;
    std::vector<DxfEntity> block;  // what the dimension looks like: leader and value
};

struct DxfLayer {
    std::string name;
    int colour = 7;
};

struct DxfContent {
    std::vector<DxfLayer> layers;  // "0" first; the loaded drawing's next, in its order
    unsigned codePage = 1252;      // what the file declares; its texts are written in it
    std::vector<DxfEntity> entities;
    std::vector<DxfDimension> dimensions;
    double textHeight = 1.0;  // of the values
    double dash = 1.0;        // the dashed line type: dash and gap
    double gap = 1.0;
    SceneBounds extents;                // of everything drawn; 0..100 when nothing is
    std::vector<std::string> warnings;  // the scene's: what it left out
};

DxfContent DxfContentOf(const DrawingScene& scene);

// Grows `extents` to take in the entity, a text by a generous box around its glyphs.
void IncludeInExtents(SceneBounds& extents, const DxfEntity& entity);

// The layer names of the drawing's own: the sketch and the dimensions placed beforehand.
inline constexpr char kSketchLayer[] = "sketch";
inline constexpr char kPlacedLayer[] = "placed";

}  // namespace simhost
