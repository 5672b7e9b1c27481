/*
 * Collects what the host holds into one DrawingScene. BuildLastingScene takes the loaded drawing,
 * sketches, placed dimensions, ordinate dimensions and figures in turn; its own loops test an
 * item's points, then either widen the shared bounds and store the item or note why it was left
 * out. Colours and row layout come last, because they need the finished lists and the final
 * bounds. SetPreviews runs after that on the same scene, reading its layers and bounds but
 * changing only its previews.
 */
#include "simhost/scene/SceneBuilder.h"
#include "simhost/scene/Scene.h"

#include "simhost/scene/DrawableCheck.h"

#include "simhost/numbers/NumberText.h"
#include "simhost/scene/LayerPalette.h"
#include "simhost/scene/LoadedDrawingScene.h"
#include "simhost/scene/RowLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace simhost {

// A point with one coordinate that is not finite is dropped whole, so it cannot spoil the box. The
// first accepted point sets both corners, which keeps the initial values of the fields out of the
// result.
void SceneBounds::Include(double x, double y) {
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

// Pads the box by 8% of its size on each side, but by at least 1 unit, so a single point still
// gets a view with some width. Bounds of 0..200 by 0..50 become -16..216 by -4..54. The smaller of
// the two ratios becomes the scale, so the padded box fits both ways.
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
    view.scale = std::min(kViewWidth / (view.maxX - view.minX), kViewHeight / (view.maxY - view.minY));
    // Huge coordinates can swallow the padding (width 0, ratio infinite) or overflow the width
    // (ratio 0); a scale of 1 keeps later divisions by it usable.
    if (!std::isfinite(view.scale) || view.scale <= 0.0) view.scale = 1.0;
    return view;
}

std::string FixedNumber(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    std::string text = numbers::Fixed(value, decimals);
    // Zeros are cut only after a decimal point, so "100" keeps its zeros while "2.500" becomes
    // "2.5" and "3.000" becomes "3". The point itself stops the loop.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A small negative value that rounds to zero, such as "-0.000", has been trimmed to "-0" by
    // now.
    if (text == "-0") text = "0";
    return text;
}

// Values that are not finite are named here first, because FixedNumber would turn them into "0".
// Values beyond kLargestFixedValue, in either direction, take the scientific form.
std::string ValueText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (std::fabs(value) <= kLargestFixedValue) return FixedNumber(value, 3);
    const std::string text = numbers::Scientific(value, 3);
    const size_t exponent = text.find('e');
    // Only the mantissa is trimmed: "1.500e+20" becomes "1.5e+20", whereas cutting the exponent's
    // zero would change the number.
    std::string mantissa = text.substr(0, exponent);
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    return mantissa + text.substr(exponent);
}

namespace {

// A segment the host does not find counts as layer 0.
int LayerOf(const SimHost& host, int segment) {
    const Segment* found = host.FindSegment(segment);
    return found != nullptr ? found->layer : 0;
}

// The angle is compared exactly: 0 measures along x, 90 along y, and anything else has no row.
// With origin (10, 5), measured point (40, 20) and offset 30, angle 0 gives row end (40, 35) and
// value 30, its label running to positive y; angle 90 gives row end (-20, 20) and value 15, its
// label running to negative x.
SceneDimension DimensionOf(const OrdinateDimension& dimension, int layer) {
    const AdditionPointRecord& record = dimension.record;
    SceneDimension scene;
    scene.elementId = dimension.elementId;
    scene.layer = layer;
    scene.origin = {record.originPoint.x, record.originPoint.y};
    scene.measured = {record.measuredPoint.x, record.measuredPoint.y};
    scene.offset = record.placementOffset;
    scene.angle = record.angle;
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
        // A row end level with the measured point counts as the negative side here, but as the
        // positive side for an X dimension: a tie falls on the side that a positive offset moves
        // the row to.
        scene.labelRunsPositive = !(scene.rowEnd.x <= scene.measured.x);
        scene.valueText = ValueText(scene.value);
    } else {
        scene.axis = DimensionAxis::Other;
        // With no row to end on, the origin stands in, so the drawable check and the bounds get no
        // extra point. The value and its text carry the angle instead of a distance.
        scene.rowEnd = scene.origin;
        scene.value = record.angle;
        scene.labelRunsPositive = true;
        scene.valueText = "angle " + ValueText(record.angle);
    }
    return scene;
}

std::string DimensionWhat(const SceneDimension& dimension) {
    return "dimension " + std::to_string(dimension.elementId) + " (origin " + PointText(dimension.origin) +
           ", measured point " + PointText(dimension.measured) + ", offset " +
           numbers::Plain(dimension.offset) + ")";
}

// The colours of a scene's layers: a layer the loaded drawing has by name is the
// drawing's, in its colour; the palette's colours are shared out among the others, the
// layers of the lasting dimensions and figures first (so a preview never changes their
// colours), then the previews' own.
class LayerColours {
public:
    LayerColours(const std::vector<SceneDrawingLayer>& drawingLayers, const std::vector<int>& used,
                 const std::vector<int>& previewed) {
        // If two drawing layers share a name, emplace keeps the first one's colour.
        for (const SceneDrawingLayer& layer : drawingLayers)
            drawingColours_.emplace(layer.name, layer.colour);
        std::vector<int> paletteUsed;
        std::vector<int> palettePreviewed;
        // Only layers without a drawing colour compete for palette slots. The two lists stay apart
        // so that AssignPaletteSlots can tell lasting layers from previewed ones.
        for (const int layer : used) {
            if (DrawingColour(layer) == 0) paletteUsed.push_back(layer);
        }
        for (const int layer : previewed) {
            if (DrawingColour(layer) == 0) palettePreviewed.push_back(layer);
        }
        slots_ = AssignPaletteSlots(paletteUsed, palettePreviewed);
    }
    // Layer numbers are matched as decimal text: layer 3 finds a drawing layer named "3", not
    // "03". The result 0 means the drawing has no colour for it, and the constructor relies on
    // that to pick the palette's layers.
    int DrawingColour(int layer) const {
        const auto found = drawingColours_.find(std::to_string(layer));
        return found == drawingColours_.end() ? 0 : found->second;
    }
    // Layers coloured by the drawing were never handed to AssignPaletteSlots, so they fall back to
    // OwnPaletteSlot.
    int Slot(int layer) const {
        const auto found = slots_.find(layer);
        return found == slots_.end() ? OwnPaletteSlot(layer) : found->second;
    }
    void Paint(std::vector<SceneDimension>& dimensions) const {
        for (SceneDimension& dimension : dimensions) {
            dimension.paletteSlot = Slot(dimension.layer);
            dimension.drawingColour = DrawingColour(dimension.layer);
        }
    }

private:
    std::map<std::string, int> drawingColours_;
    std::map<int, int> slots_;
};

// The layers of the scene's lasting dimensions and figures, and previewed ones.
LayerColours ColoursOf(const DrawingScene& scene, const std::vector<int>& previewed) {
    // Layers may repeat, one entry for each dimension or figure. Items that were left out are not
    // in the scene, so they claim no colour.
    std::vector<int> used;
    for (const SceneDimension& dimension : scene.dimensions) used.push_back(dimension.layer);
    for (const SceneFigure& figure : scene.figures) used.push_back(figure.layer);
    return LayerColours(scene.drawingLayers, used, previewed);
}

}  // namespace

DrawingScene BuildLastingScene(const SimHost& host) {
    DrawingScene scene;
    // Returns whether the points can be drawn and, if not, records the warning. The description
    // comes as a callable, so its text is built only for an item that is left out.
    const auto drawable = [&scene](std::initializer_list<ScenePoint> points, const auto& what) {
        const std::optional<std::string> why = WhyNotDrawable(points);
        if (why) scene.leftOut.push_back(LeftOutWarning(what(), *why));
        return !why;
    };
    if (const dxfreader::DxfDrawing* loaded = host.LoadedDrawing())
        AddLoadedDrawing(*loaded, host.LoadedDrawingName(), scene);
    for (const Sketch& sketch : host.Sketches()) {
        if (sketch.kind == Sketch::Kind::Circle) {
            const ScenePoint centre{sketch.x1, sketch.y1};
            // The corners of the circle's box are checked along with its centre, because adding a
            // finite radius to a finite centre can still overflow. The same two corners are enough
            // to widen the bounds.
            const ScenePoint low{sketch.x1 - sketch.radius, sketch.y1 - sketch.radius};
            const ScenePoint high{sketch.x1 + sketch.radius, sketch.y1 + sketch.radius};
            if (!drawable({centre, low, high}, [&] {
                    return "the sketch circle around " + PointText(centre) + " of radius " +
                           numbers::Plain(sketch.radius);
                }))
                continue;
            scene.bounds.Include(low.x, low.y);
            scene.bounds.Include(high.x, high.y);
        } else {
            const ScenePoint from{sketch.x1, sketch.y1};
            const ScenePoint to{sketch.x2, sketch.y2};
            if (!drawable({from, to},
                          [&] { return "the sketch line from " + PointText(from) + " to " + PointText(to); }))
                continue;
            scene.bounds.Include(from.x, from.y);
            scene.bounds.Include(to.x, to.y);
        }
        scene.sketches.push_back(sketch);
    }

    // Dimensions that share exactly the same origin get one mark. The set also orders the marks by
    // x, then y.
    std::set<std::pair<double, double>> origins;
    std::map<int, SceneLayer> layers;
    for (const PlacedDimension& placed : host.PlacedDimensions()) {
        ScenePlaced drawn;
        drawn.elementId = placed.elementId;
        drawn.ref1 = {placed.record.ref1X, placed.record.ref1Y};
        drawn.ref2 = {placed.record.ref2X, placed.record.ref2Y};
        if (!drawable({drawn.ref1, drawn.ref2}, [&] {
                return "placed dimension " + std::to_string(drawn.elementId) + " (from " +
                       PointText(drawn.ref1) + " to " + PointText(drawn.ref2) + ")";
            }))
            continue;
        scene.bounds.Include(drawn.ref1.x, drawn.ref1.y);
        scene.bounds.Include(drawn.ref2.x, drawn.ref2.y);
        scene.placed.push_back(drawn);
    }
    for (const OrdinateDimension& dimension : host.Dimensions()) {
        const SceneDimension drawn = DimensionOf(dimension, LayerOf(host, dimension.segment));
        // Its origin is marked even when the dimension itself cannot be drawn.
        if (!WhyNotDrawable({drawn.origin})) {
            origins.insert({drawn.origin.x, drawn.origin.y});
            scene.bounds.Include(drawn.origin.x, drawn.origin.y);
        }
        // A failure here leaves the origin mark and its share of the bounds in place, but the
        // dimension is neither stored nor counted for its layer.
        if (!drawable({drawn.origin, drawn.measured, drawn.rowEnd}, [&] { return DimensionWhat(drawn); }))
            continue;
        scene.bounds.Include(drawn.measured.x, drawn.measured.y);
        scene.bounds.Include(drawn.rowEnd.x, drawn.rowEnd.y);
        // Counting after the check means that a layer gets an entry only if something on it is
        // drawn.
        ++layers[drawn.layer].dimensions;
        scene.dimensions.push_back(drawn);
    }
    for (const Figure& figure : host.Figures()) {
        SceneFigure drawn;
        drawn.elementId = figure.elementId;
        drawn.layer = LayerOf(host, figure.segment);
        drawn.at = {figure.record.x, figure.record.y};
        if (!drawable({drawn.at}, [&] {
                return "figure " + std::to_string(drawn.elementId) + " at " + PointText(drawn.at);
            }))
            continue;
        scene.bounds.Include(drawn.at.x, drawn.at.y);
        ++layers[drawn.layer].figures;
        scene.figures.push_back(drawn);
    }
    for (const auto& [x, y] : origins) scene.origins.push_back({x, y});

    // Must follow the loops above, since slots are shared out among the layers of the stored
    // dimensions and figures. No previewed layers are passed; SetPreviews works the colours out
    // again with them.
    const LayerColours colours = ColoursOf(scene, {});
    // The map yields the layers in ascending number, without repeats.
    for (auto& [number, use] : layers) {
        use.layer = number;
        use.paletteSlot = colours.Slot(number);
        use.drawingColour = colours.DrawingColour(number);
        scene.layers.push_back(use);
    }
    colours.Paint(scene.dimensions);
    for (SceneFigure& figure : scene.figures) {
        figure.paletteSlot = colours.Slot(figure.layer);
        figure.drawingColour = colours.DrawingColour(figure.layer);
    }
    // The labels are laid out at the pictures' scale.
    LayOutRows(scene.dimensions, ViewOf(scene.bounds).scale);
    return scene;
}

// Replaces the previews, so it can be called again and again on a scene that is kept. The bounds
// are not widened by them, so the scale does not change as previews come and go.
void SetPreviews(DrawingScene& scene, const SimHost& host) {
    scene.previews.clear();
    for (const OrdinateDimension& dimension : host.PreviewDimensions()) {
        // A preview is gone at the next event: left out without a warning.
        const SceneDimension drawn = DimensionOf(dimension, LayerOf(host, dimension.segment));
        if (!WhyNotDrawable({drawn.origin, drawn.measured, drawn.rowEnd})) scene.previews.push_back(drawn);
    }
    std::vector<int> previewed;
    for (const SceneDimension& preview : scene.previews) previewed.push_back(preview.layer);
    // The lasting layers take part again so that the previews' slots fit in with them, but only
    // the previews are painted.
    ColoursOf(scene, previewed).Paint(scene.previews);
    // The previews are rows of their own, at the scale of the rest.
    LayOutRows(scene.previews, ViewOf(scene.bounds).scale);
}

DrawingScene BuildDrawingScene(const SimHost& host) {
    // The lasting part has to come first: the previews take their colours and scale from its
    // layers and bounds.
    DrawingScene scene = BuildLastingScene(host);
    SetPreviews(scene, host);
    return scene;
}

}  // namespace simhost
