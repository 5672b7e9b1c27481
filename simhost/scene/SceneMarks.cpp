/*
 * Works out where labels, ticks and crosses stand relative to a point, and splits a drawing text
 * into placed lines. The functions keep no state and draw nothing. Marks and labels are offsets in
 * picture units with y down, while the text lines are in drawing units with y up.
 */
#include "simhost/scene/SceneMarks.h"

#include "simhost/dxfreader/PortableTrig.h"
#include "simhost/scene/TextMetrics.h"

namespace simhost {

LabelPlacement DimensionLabelPlacement(const SceneDimension& dimension) {
    LabelPlacement label;
    const double beyond = dimension.labelRunsPositive ? kLabelBeyondRow : -kLabelBeyondRow;
    const TextAnchor away = dimension.labelRunsPositive ? TextAnchor::Start : TextAnchor::End;
    if (dimension.axis == DimensionAxis::X) {
        label.at = dimension.labelAt;
        // With y down, a label running to positive y needs a negative dy: the offset is (4, -6)
        // with the text starting there, or (4, 6) with it ending there when it runs the other way.
        label.offset = {kLabelBesideLeader, -beyond};
        label.anchor = away;
        label.upwards = true;
    } else if (dimension.axis == DimensionAxis::Y) {
        label.at = dimension.labelAt;
        label.offset = {beyond, kLabelBesideLeader};
        label.anchor = away;
    } else {
        label.at = dimension.measured;
        label.offset = {kLabelBeyondRow, -kLabelBeyondRow};
    }
    return label;
}

std::optional<PixelStroke> DimensionTick(const SceneDimension& dimension) {
    if (dimension.axis == DimensionAxis::X) return PixelStroke{{-kTickHalf, 0.0}, {kTickHalf, 0.0}};
    if (dimension.axis == DimensionAxis::Y) return PixelStroke{{0.0, -kTickHalf}, {0.0, kTickHalf}};
    return std::nullopt;
}

std::array<PixelStroke, 2> OriginCross() {
    return {PixelStroke{{-kOriginCrossHalf, 0.0}, {kOriginCrossHalf, 0.0}},
            PixelStroke{{0.0, -kOriginCrossHalf}, {0.0, kOriginCrossHalf}}};
}

LabelPlacement OriginLabelPlacement(const ScenePoint& origin) {
    LabelPlacement label;
    label.at = origin;
    label.offset = {kOriginTextRight, kOriginTextBelow};
    return label;
}

// The box is relative to the anchor. A text of length 50 at size 10, anchored at its start, spans
// (0, -9.3) to (50, 2.4); turned upwards it spans (-9.3, -50) to (2.4, 0).
PixelBox TextExtent(TextAnchor anchor, bool upwards, double length, double fontSize) {
    const double before = anchor == TextAnchor::Start    ? 0.0
                          : anchor == TextAnchor::Middle ? length / 2
                                                         : length;
    const double above = kTextAscent * fontSize;
    const double below = kTextDescent * fontSize;
    // Turned upwards, the text runs up and its glyphs stand left of the baseline.
    if (upwards) return {-above, -(length - before), below, before};
    return {-before, -above, length - before, below};
}

// Gives at least one line, and a trailing newline adds an empty one. For height 3 turned by 90
// degrees, the second line starts 5 units to the right of the first.
std::vector<TextLine> TextLinesOf(const dxfreader::Text& text) {
    std::vector<TextLine> lines;
    const dxfreader::SineCosine turn = dxfreader::SinCosDegrees(text.rotationDegrees);
    const double spacing = text.height * 5.0 / 3.0;
    size_t start = 0;
    for (size_t i = 0;; ++i) {
        const size_t end = text.text.find('\n', start);
        // The first line where the text is, however tall it is.
        const double down = spacing * static_cast<double>(i);
        const ScenePoint at = i == 0
                                  ? ScenePoint{text.at.x, text.at.y}
                                  : ScenePoint{text.at.x + down * turn.sine, text.at.y - down * turn.cosine};
        lines.push_back(
            {text.text.substr(start, end == std::string::npos ? std::string::npos : end - start), at});
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

}  // namespace simhost
