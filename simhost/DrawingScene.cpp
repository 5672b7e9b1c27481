/*
 * Gathers what the simulated host holds into a plain scene that a picture can be drawn from, and
 * supplies the view, colour and number formatting for it. BuildDrawingScene walks sketches,
 * dimensions, figures and placed dimensions in turn, widening one shared bounding box and counting
 * the use of each layer on the way. ViewOf later turns that box into a padded view with a scale.
 * Numbers that are not finite are kept out of the box and the list of origins, so one bad record
 * cannot spoil the view.
 */
#include "simhost/DrawingScene.h"

#include "simhost/NumberText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace simhost {

void SceneBounds::Include(double x, double y) {
    // A point with one bad coordinate is dropped whole; its good coordinate does not count either.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!any) {
        minX = maxX = x;
        minY = maxY = y;
        any = true;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

// The padding is 8 % of the size on each side, but at least 1, so that a single point or a
// straight row still has an area. A lone point at x = 5 gives 4 to 6; empty bounds give 0 to 100,
// padded to -8 and 108.
SceneView ViewOf(const SceneBounds& bounds) {
    SceneView view;
    if (bounds.any) {
        view.minX = bounds.minX;
        view.maxX = bounds.maxX;
        view.minY = bounds.minY;
        view.maxY = bounds.maxY;
    } else {
        view.minX = view.minY = 0.0;
        view.maxX = view.maxY = 100.0;
    }
    const double padX = std::max((view.maxX - view.minX) * 0.08, 1.0);
    const double padY = std::max((view.maxY - view.minY) * 0.08, 1.0);
    view.minX -= padX;
    view.maxX += padX;
    view.minY -= padY;
    view.maxY += padY;
    // The smaller of the two ratios lets both width and height fit while keeping the proportions.
    view.scale = std::min(kViewWidth / (view.maxX - view.minX), kViewHeight / (view.maxY - view.minY));
    // Extents so large that the width overflows or swallows the padding give a scale of 0 or
    // infinity. Callers divide by the scale, so it falls back to 1.
    if (!std::isfinite(view.scale) || view.scale <= 0.0) view.scale = 1.0;
    return view;
}

// In C++ the remainder of a negative number is negative, hence the second step. With a palette of
// eight, layer -1 gives -1, then 7, and layer 9 gives 1.
int LayerPaletteIndex(int layer) {
    return ((layer % kLayerPaletteSize) + kLayerPaletteSize) % kLayerPaletteSize;
}

const char* LayerColour(int layer) {
    static const char* const colours[kLayerPaletteSize] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                                           "#ff7f0e", "#17becf", "#8c564b", "#e377c2"};
    return colours[LayerPaletteIndex(layer)];
}

std::string FixedNumber(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    std::string text = numbers::Fixed(value, decimals);
    // Zeros are trimmed only behind a decimal point, so 12.500 becomes 12.5 and 3.000 becomes 3,
    // while a 100 written without decimals keeps its zeros.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative value such as -0.0001 rounds to -0.000, which the trimming leaves as -0.
    if (text == "-0") text = "0";
    return text;
}

// Unlike FixedNumber, which writes 0 for a number that is not finite, this names it, because the
// text is shown as a measurement. From kLargestFixedValue on it switches to scientific form and
// trims only the mantissa: 1.500e+20 becomes 1.5e+20.
std::string ValueText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (std::fabs(value) < kLargestFixedValue) return FixedNumber(value, 3);
    const std::string text = numbers::Scientific(value, 3);
    const size_t exponent = text.find('e');
    std::string mantissa = text.substr(0, exponent);
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    return mantissa + text.substr(exponent);
}

namespace {

// An element whose segment the host cannot find is put on layer 0 instead of being left out.
int LayerOf(const SimHost& host, int segment) {
    const Segment* found = host.FindSegment(segment);
    return found != nullptr ? found->layer : 0;
}

// With origin (10, 20), measured point (35, 50) and offset -15, angle 0 gives the row end (35, 5)
// and the value 25, and angle 90 gives the row end (25, 50) and the value 30. The offset is
// subtracted for 90 because the row's direction turns with the angle.
SceneDimension DimensionOf(const OrdinateDimension& dimension, int layer) {
    const AdditionPointRecord& record = dimension.record;
    SceneDimension scene;
    scene.elementId = dimension.elementId;
    scene.layer = layer;
    scene.origin = {record.originPoint.x, record.originPoint.y};
    scene.measured = {record.measuredPoint.x, record.measuredPoint.y};
    scene.offset = record.placementOffset;
    scene.angle = record.angle;
    // The comparison is exact: only 0 and 90 count as ordinate dimensions, and 180 or 90.001 falls
    // to the last branch.
    if (record.angle == 0.0) {
        scene.axis = DimensionAxis::X;
        scene.rowEnd = {scene.measured.x, scene.origin.y + record.placementOffset};
        scene.value = scene.measured.x - scene.origin.x;
        scene.labelRunsPositive = scene.rowEnd.y >= scene.measured.y;
        scene.valueText = ValueText(scene.value);
    } else if (record.angle == 90.0) {
        scene.axis = DimensionAxis::Y;
        scene.rowEnd = {scene.origin.x - record.placementOffset, scene.measured.y};
        scene.value = scene.measured.y - scene.origin.y;
        // On a tie the Y label runs negative, whereas the X label above runs positive.
        scene.labelRunsPositive = !(scene.rowEnd.x <= scene.measured.x);
        scene.valueText = ValueText(scene.value);
    } else {
        scene.axis = DimensionAxis::Other;
        // There is no row to place here, so the row end repeats the origin and adds nothing to the
        // bounds. The value carries the angle itself.
        scene.rowEnd = scene.origin;
        scene.value = record.angle;
        scene.labelRunsPositive = true;
        scene.valueText = "angle " + ValueText(record.angle);
    }
    return scene;
}

}  // namespace

DrawingScene BuildDrawingScene(const SimHost& host) {
    DrawingScene scene;
    scene.sketches = host.Sketches();
    for (const Sketch& sketch : scene.sketches) {
        if (sketch.kind == Sketch::Kind::Circle) {
            // Two opposite corners of the circle's box are enough to cover it.
            scene.bounds.Include(sketch.x1 - sketch.radius, sketch.y1 - sketch.radius);
            scene.bounds.Include(sketch.x1 + sketch.radius, sketch.y1 + sketch.radius);
        } else {
            scene.bounds.Include(sketch.x1, sketch.y1);
            scene.bounds.Include(sketch.x2, sketch.y2);
        }
    }

    // Dimensions of one row share an origin. The set keeps each exact position once and leaves
    // them sorted by x, then y.
    std::set<std::pair<double, double>> origins;
    std::map<int, SceneLayer> layers;
    for (const OrdinateDimension& dimension : host.Dimensions()) {
        const SceneDimension drawn = DimensionOf(dimension, LayerOf(host, dimension.segment));
        scene.bounds.Include(drawn.origin.x, drawn.origin.y);
        scene.bounds.Include(drawn.measured.x, drawn.measured.y);
        scene.bounds.Include(drawn.rowEnd.x, drawn.rowEnd.y);
        // A NaN compares false with everything, which would break the ordering the set relies on.
        if (std::isfinite(drawn.origin.x) && std::isfinite(drawn.origin.y))
            origins.insert({drawn.origin.x, drawn.origin.y});
        ++layers[drawn.layer].dimensions;
        scene.dimensions.push_back(drawn);
    }
    for (const Figure& figure : host.Figures()) {
        SceneFigure drawn;
        drawn.elementId = figure.elementId;
        drawn.layer = LayerOf(host, figure.segment);
        drawn.at = {figure.record.x, figure.record.y};
        scene.bounds.Include(drawn.at.x, drawn.at.y);
        ++layers[drawn.layer].figures;
        scene.figures.push_back(drawn);
    }
    for (const PlacedDimension& placed : host.PlacedDimensions()) {
        ScenePlaced drawn;
        drawn.elementId = placed.elementId;
        drawn.ref1 = {placed.record.ref1X, placed.record.ref1Y};
        drawn.ref2 = {placed.record.ref2X, placed.record.ref2Y};
        scene.bounds.Include(drawn.ref1.x, drawn.ref1.y);
        scene.bounds.Include(drawn.ref2.x, drawn.ref2.y);
        scene.placed.push_back(drawn);
    }
    // Previews are carried along but touch neither the bounds, the origins nor the layer counts,
    // so they do not move the view.
    for (const OrdinateDimension& dimension : host.PreviewDimensions())
        scene.previews.push_back(DimensionOf(dimension, LayerOf(host, dimension.segment)));
    for (const auto& [x, y] : origins) scene.origins.push_back({x, y});
    // The map hands the layers over in ascending number, and the number is filled in only here, as
    // the counting above needed just the key.
    for (auto& [number, use] : layers) {
        use.layer = number;
        scene.layers.push_back(use);
    }
    return scene;
}

}  // namespace simhost
