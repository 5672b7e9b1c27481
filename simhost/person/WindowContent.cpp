#include "simhost/person/WindowContent.h"

#include "simhost/scene/TextMetrics.h"

#include <cmath>

namespace simhost {
namespace {

// A mark of `half` pixels each way around the point.
void AddMark(ViewContent& content, const ScenePoint& at, double half) {
    content.push_back({at, -half, -half, half, half});
}

// A horizontal text whose baseline starts at (dx, dy) pixels from the point's pixel,
// running right (or ending there: runsRight false).
void AddText(ViewContent& content, const ScenePoint& at, double dx, double dy, double length, int pixels,
             bool runsRight) {
    const double left = runsRight ? dx : dx - length;
    content.push_back({at, left, dy - kTextAscent * pixels, left + length, dy + kTextDescent * pixels});
}

void AddDimension(ViewContent& content, const SceneDimension& dimension) {
    AddMark(content, dimension.measured, 3.0);
    const double beyond = dimension.labelRunsPositive ? kLabelBeyondRow : -kLabelBeyondRow;
    if (dimension.axis == DimensionAxis::X) {
        // The tick across the leader where the label stands (the row end unless the label
        // moved clear of a neighbour), and the value reading upwards beside it: its
        // glyphs stand left of the baseline, which runs up from beyond the row end.
        AddMark(content, dimension.labelAt, 5.0);
        const double length = TextWidth(dimension.valueText, kWindowUpwardPixels);
        const double x = kLabelBesideLeader;
        const double from = -beyond;
        const double to = dimension.labelRunsPositive ? from - length : from + length;
        content.push_back({dimension.labelAt, x - kTextAscent * kWindowUpwardPixels, std::fmin(from, to),
                           x + kTextDescent * kWindowUpwardPixels, std::fmax(from, to)});
    } else if (dimension.axis == DimensionAxis::Y) {
        AddMark(content, dimension.labelAt, 5.0);
        AddText(content, dimension.labelAt, beyond, kLabelBesideLeader,
                TextWidth(dimension.valueText, kWindowTextPixels), kWindowTextPixels,
                dimension.labelRunsPositive);
    } else {
        AddMark(content, dimension.origin, 0.0);
        AddText(content, dimension.measured, kLabelBeyondRow, -kLabelBeyondRow,
                TextWidth(dimension.valueText, kWindowTextPixels), kWindowTextPixels, true);
    }
}

void AddOrigin(ViewContent& content, const ScenePoint& origin) {
    content.push_back({origin, -10.0, -10.0, 11.0, 11.0});
    AddText(content, origin, 8.0, 16.0, TextWidth("origin", kWindowTextPixels), kWindowTextPixels, true);
}

void AddPlaced(ViewContent& content, const ScenePlaced& placed) {
    AddMark(content, placed.ref1, 4.0);
    AddMark(content, placed.ref2, 4.0);
    // The id, centred above the middle (halves: the sum of two huge coordinates would overflow).
    const ScenePoint middle{placed.ref1.x / 2 + placed.ref2.x / 2, placed.ref1.y / 2 + placed.ref2.y / 2};
    const double length = TextWidth(std::to_string(placed.elementId), kWindowSmallPixels);
    AddText(content, middle, -length / 2, -5.0, length, kWindowSmallPixels, true);
}

}  // namespace

ViewContent BoundsContent(const SceneBounds& bounds) {
    const SceneView box = ViewOf(bounds);
    if (std::isfinite(box.maxX / 2 - box.minX / 2 + box.maxY / 2 - box.minY / 2 + box.minX / 2 +
                      box.minY / 2))
        return {{{box.minX, box.minY}}, {{box.maxX, box.maxY}}};
    return {{{bounds.minX, bounds.minY}}, {{bounds.maxX, bounds.maxY}}};
}

ViewContent WholeContent(const DrawingScene& scene) {
    SceneBounds bounds = scene.bounds;
    for (const SceneDimension& preview : scene.previews) {
        bounds.Include(preview.origin.x, preview.origin.y);
        bounds.Include(preview.measured.x, preview.measured.y);
        bounds.Include(preview.rowEnd.x, preview.rowEnd.y);
    }
    ViewContent content = BoundsContent(bounds);
    for (const ScenePlaced& placed : scene.placed) AddPlaced(content, placed);
    for (const SceneDimension& dimension : scene.dimensions) AddDimension(content, dimension);
    for (const SceneDimension& preview : scene.previews) AddDimension(content, preview);
    for (const SceneFigure& figure : scene.figures) AddMark(content, figure.at, 8.0);
    for (const ScenePoint& origin : scene.origins) AddOrigin(content, origin);
    for (const SceneDimension& preview : scene.previews) AddOrigin(content, preview.origin);
    return content;
}

ViewContent NewContent(const DrawingScene& scene, std::set<int>& seen) {
    ViewContent content;
    for (const SceneDimension& dimension : scene.dimensions) {
        if (!seen.insert(dimension.elementId).second) continue;
        AddDimension(content, dimension);
        AddOrigin(content, dimension.origin);
    }
    for (const SceneDimension& preview : scene.previews) {
        AddDimension(content, preview);
        AddOrigin(content, preview.origin);
    }
    return content;
}

}  // namespace simhost
