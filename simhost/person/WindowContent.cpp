/*
 * Translates a scene into view items, each a drawing point with a box of pixels, so that a view
 * can be fitted around marks and texts whose size does not follow the zoom. Small helpers append
 * the items of one dimension, origin or placed element; WholeContent runs them over the entire
 * scene, NewContent over the previews and the dimensions not met before. The caller owns the set
 * of seen ids and hands the same one in again, since NewContent both reads and extends it.
 */
#include "simhost/person/WindowContent.h"

#include "simhost/scene/SceneMarks.h"
#include "simhost/scene/TextMetrics.h"

#include <cmath>
#include <string>

namespace simhost {
namespace {

// A mark reaching `reach` pixels each way around the point, and a pixel more: the pen
// and the rounding to whole pixels.
void AddMark(ViewContent& content, const ScenePoint& at, double reach) {
    const double half = reach + 1.0;
    content.push_back({at, -half, -half, half, half});
}

void AddLabel(ViewContent& content, const LabelPlacement& label, const std::string& text, int pixels) {
    // This box is relative to the label's anchor; adding the label's offset to each side makes it
    // relative to the pixel of label.at, as a view item needs.
    const PixelBox box = TextExtent(label.anchor, label.upwards, TextWidth(text, pixels), pixels);
    content.push_back({label.at, label.offset.dx + box.left, label.offset.dy + box.top,
                       label.offset.dx + box.right, label.offset.dy + box.bottom});
}

void AddDimension(ViewContent& content, const SceneDimension& dimension) {
    AddMark(content, dimension.measured, kMeasuredDotRadius);
    // The tick where the label stands (the row end unless the label moved clear of a
    // neighbour); another angle's line from its origin.
    if (DimensionTick(dimension)) {
        AddMark(content, dimension.labelAt, kTickHalf);
    } else {
        // A reach of 0 still leaves a box one pixel each way, which keeps the line's start in
        // view.
        AddMark(content, dimension.origin, 0.0);
    }
    const LabelPlacement label = DimensionLabelPlacement(dimension);
    AddLabel(content, label, dimension.valueText, label.upwards ? kScreenUpwardPixels : kScreenTextPixels);
}

void AddOrigin(ViewContent& content, const ScenePoint& origin) {
    // Both shapes share the centre, so the larger reach covers the two of them.
    AddMark(content, origin, std::fmax(kOriginCrossHalf, kOriginRadius));
    AddLabel(content, OriginLabelPlacement(origin), kOriginText, kScreenTextPixels);
}

void AddPlaced(ViewContent& content, const ScenePlaced& placed) {
    AddMark(content, placed.ref1, kPlacedMarkRadius);
    AddMark(content, placed.ref2, kPlacedMarkRadius);
    // The id, centred above the middle (halves: the sum of two huge coordinates would overflow).
    LabelPlacement id;
    id.at = {placed.ref1.x / 2 + placed.ref2.x / 2, placed.ref1.y / 2 + placed.ref2.y / 2};
    id.offset = kPlacedIdOffset;
    id.anchor = TextAnchor::Middle;
    AddLabel(content, id, std::to_string(placed.elementId), kScreenSmallPixels);
}

}  // namespace

ViewContent BoundsContent(const SceneBounds& bounds) {
    const SceneView box = ViewOf(bounds);
    // One test for all four sides: an infinite or NaN side makes the sum infinite or NaN, since no
    // finite term can cancel it. Halving first keeps the test itself from overflowing: for x from
    // -1e308 to 1e308 the plain difference would be 2e308, past the largest double, while the
    // halves give 1e308.
    if (std::isfinite(box.maxX / 2 - box.minX / 2 + box.maxY / 2 - box.minY / 2 + box.minX / 2 +
                      box.minY / 2))
        return {{{box.minX, box.minY}}, {{box.maxX, box.maxY}}};
    return {{{bounds.minX, bounds.minY}}, {{bounds.maxX, bounds.maxY}}};
}

ViewContent WholeContent(const DrawingScene& scene) {
    // A copy, so that the previews widen it without changing the scene.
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
    for (const SceneFigure& figure : scene.figures) AddMark(content, figure.at, kFigureHalfDiagonal);
    for (const ScenePoint& origin : scene.origins) AddOrigin(content, origin);
    for (const SceneDimension& preview : scene.previews) AddOrigin(content, preview.origin);
    return content;
}

ViewContent NewContent(const DrawingScene& scene, std::set<int>& seen) {
    ViewContent content;
    for (const SceneDimension& dimension : scene.dimensions) {
        // The insertion tests and marks the id in one step, so a second dimension with the same
        // elementId is skipped within the same call too.
        if (!seen.insert(dimension.elementId).second) continue;
        AddDimension(content, dimension);
        AddOrigin(content, dimension.origin);
    }
    // Previews are not entered in `seen`, so they are returned on every call for as long as the
    // scene holds them.
    for (const SceneDimension& preview : scene.previews) {
        AddDimension(content, preview);
        AddOrigin(content, preview.origin);
    }
    return content;
}

}  // namespace simhost
