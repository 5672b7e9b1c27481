// Where each mark and label of the scene stands around its point, in picture units with
// y down (SceneStyle.h has their sizes): every picture takes the pixel of the point and
// adds these offsets, the DXF with y turned up and 1 / scale drawing units to the unit.
// A multi-line text of the drawing is laid out here too, line by line.
#pragma once

#include "simhost/dxfreader/DxfDrawing.h"
#include "simhost/scene/Scene.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace simhost {

// An offset from a point's pixel, y down.
struct PixelOffset {
    double dx = 0.0;
    double dy = 0.0;
};

// A short straight line around a point's pixel: a tick, an arm of a cross.
struct PixelStroke {
    PixelOffset from;
    PixelOffset to;
};

// How a label's text stands on its anchor: it starts there, is centred on it or ends there.
enum class TextAnchor { Start, Middle, End };

// A label: its baseline's anchor is `offset` from the pixel of `at`; turned by -90
// degrees (`upwards`) it reads from the bottom up.
struct LabelPlacement {
    ScenePoint at;
    PixelOffset offset;
    TextAnchor anchor = TextAnchor::Start;
    bool upwards = false;
};

// A dimension's value label: beyond labelAt, away from the measured point, beside the
// leader; another angle's right of and above its measured point.
LabelPlacement DimensionLabelPlacement(const SceneDimension& dimension);

// The tick across the leader at labelAt: along x for an X dimension, along y for a Y
// dimension; none for another angle.
std::optional<PixelStroke> DimensionTick(const SceneDimension& dimension);

// The origin's cross, the horizontal arm first, and where its word stands.
std::array<PixelStroke, 2> OriginCross();
LabelPlacement OriginLabelPlacement(const ScenePoint& origin);

// A placed dimension's id: centred above the middle of its line (the middle of the two
// points' pixels, which each picture works out in its own coordinates).
inline constexpr PixelOffset kPlacedIdOffset{0.0, -kPlacedIdAbove};

// The box a text of `length` at `fontSize` takes around its anchor, y down.
struct PixelBox {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};
PixelBox TextExtent(TextAnchor anchor, bool upwards, double length, double fontSize);

// A text of the drawing line by line, as MTEXT spaces its lines: each line's baseline
// 5/3 of the text's height below the one before, turned with the text; every line, an
// empty one too (a picture need not draw it).
struct TextLine {
    std::string text;
    ScenePoint at;  // the start of its baseline, in drawing units
};
std::vector<TextLine> TextLinesOf(const dxfreader::Text& text);

}  // namespace simhost
