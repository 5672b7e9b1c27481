/*
 * Writes the host's state as JSON text for the page: the whole scene, the part that follows the
 * cursor, or the message lines. Small writers each append one value to a shared JsonOut and
 * WriteList joins them into arrays, so the text grows strictly in order and each writer must close
 * what it opens. The scene and live calls use the same writers for previews and origins, which
 * keeps their shapes equal. The live call also keeps its lasting scene between calls and relies on
 * the caller's key to know when to rebuild it.
 */
#include "web/PageView.h"

#include "simhost/scene/ColourIndex.h"
#include "simhost/scene/LayerPalette.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/scene/SceneMarks.h"
#include "standin/codepage/Cp949.h"
#include "web/JsonText.h"

#include <set>
#include <type_traits>
#include <utility>
#include <variant>

namespace page {
namespace {

void WritePoint(JsonOut& json, const simhost::ScenePoint& p) { json.Point(p.x, p.y); }

const char* AxisName(simhost::DimensionAxis axis) {
    switch (axis) {
        case simhost::DimensionAxis::X:
            return "x";
        case simhost::DimensionAxis::Y:
            return "y";
        default:
            return "other";
    }
}

template <typename Items, typename Write>
void WriteList(JsonOut& json, const Items& items, Write write) {
    // The writer is called with the JsonOut and one item. Separate puts the comma between items by
    // way of `first`, so three items give [a,b,c] and an empty list gives [].
    json.Raw("[");
    bool first = true;
    for (const auto& item : items) write(json.Separate(first), item);
    json.Raw("]");
}

void WriteOffset(JsonOut& json, const simhost::PixelOffset& offset) { json.Point(offset.dx, offset.dy); }

// [dx1,dy1,dx2,dy2] around a point's pixel.
void WriteStroke(JsonOut& json, const simhost::PixelStroke& stroke) {
    // Four numbers in one flat array, unlike the nested pairs that WriteList makes of points.
    json.Raw("[").Number(stroke.from.dx).Raw(",").Number(stroke.from.dy).Raw(",").Number(stroke.to.dx);
    json.Raw(",").Number(stroke.to.dy).Raw("]");
}

const char* AnchorName(simhost::TextAnchor anchor) {
    switch (anchor) {
        case simhost::TextAnchor::Start:
            return "start";
        case simhost::TextAnchor::Middle:
            return "middle";
        default:
            return "end";
    }
}

// {"at":[x,y],"offset":[dx,dy],"anchor":..,"upwards":..}
void WriteLabel(JsonOut& json, const simhost::LabelPlacement& label) {
    // "at" is in drawing units but "offset" is in pixels with y down, so the offset has to be
    // applied after the view's scaling; the label then keeps its distance from the point at every
    // zoom.
    json.Raw("{\"at\":");
    WritePoint(json, label.at);
    json.Raw(",\"offset\":");
    WriteOffset(json, label.offset);
    json.Raw(",\"anchor\":\"")
        .Raw(AnchorName(label.anchor))
        .Raw("\",\"upwards\":")
        .Bool(label.upwards)
        .Raw("}");
}

// The sizes and colours the page draws with, the scene's (SceneStyle.h): the page keeps
// no copy of them.
void WriteStyle(JsonOut& json) {
    using namespace simhost;
    json.Raw("{\"dot\":").Number(kMeasuredDotRadius);
    // A dash and a gap of equal length, in the same pair form as placedDash, whose two lengths are
    // set apart.
    json.Raw(",\"dotted\":").Point(kDotted, kDotted);
    json.Raw(",\"textPixels\":").Integer(kScreenTextPixels);
    json.Raw(",\"upwardPixels\":").Integer(kScreenUpwardPixels);
    json.Raw(",\"smallPixels\":").Integer(kScreenSmallPixels);
    json.Raw(",\"sketchColour\":").Text(kSketchColour.rgb);
    json.Raw(",\"placedColour\":").Text(kPlacedColour.rgb);
    json.Raw(",\"placedIdColour\":").Text(kPlacedIdColour);
    json.Raw(",\"placedRadius\":").Number(kPlacedMarkRadius);
    json.Raw(",\"placedDash\":").Point(kPlacedDash, kPlacedGap);
    json.Raw(",\"placedIdOffset\":");
    WriteOffset(json, kPlacedIdOffset);
    json.Raw(",\"figureHalf\":").Number(kFigureHalfDiagonal);
    json.Raw(",\"originColour\":").Text(kOriginColour.rgb);
    json.Raw(",\"originRadius\":").Number(kOriginRadius);
    json.Raw(",\"originCross\":");
    WriteList(json, OriginCross(), WriteStroke);
    // Asked for at a default point, since just the offset is written and the position is dropped.
    const LabelPlacement origin = OriginLabelPlacement({});
    json.Raw(",\"originText\":").Text(kOriginText).Raw(",\"originTextOffset\":");
    WriteOffset(json, origin.offset);
    json.Raw(",\"pointRadius\":").Number(kPointMarkRadius);
    // A pair of limits, smallest first, and not a position, though Point writes it.
    json.Raw(",\"textPixelsShown\":").Point(kSmallestTextPixels, kLargestTextPixels);
    json.Raw(",\"echoColour\":").Text(kEchoColour);
    json.Raw(",\"cursorTextColour\":").Text(kCursorTextColour);
    json.Raw(",\"cursorTextOffset\":").Point(kCursorTextRight, kCursorTextBelow);
    json.Raw("}");
}

// Serves placed dimensions and previews alike, so a field added here shows up in both lists of
// SceneJson and in LiveJson.
void WriteDimension(JsonOut& json, const simhost::SceneDimension& d) {
    json.Raw("{\"id\":").Integer(d.elementId).Raw(",\"axis\":\"").Raw(AxisName(d.axis)).Raw("\",\"colour\":");
    // The palette slot and the drawing's own colour are resolved here, so the page receives one
    // finished colour and needs no palette.
    json.Text(simhost::LayerColour(d.paletteSlot, d.drawingColour)).Raw(",\"origin\":");
    WritePoint(json, d.origin);
    json.Raw(",\"measured\":");
    WritePoint(json, d.measured);
    json.Raw(",\"labelAt\":");
    WritePoint(json, d.labelAt);
    json.Raw(",\"leader\":");
    WriteList(json, d.leader, WritePoint);
    json.Raw(",\"text\":").Text(d.valueText);
    json.Raw(",\"tick\":");
    // A dimension without a tick still gets the key, with null, so each dimension has the same set
    // of fields.
    if (const std::optional<simhost::PixelStroke> tick = simhost::DimensionTick(d)) {
        WriteStroke(json, *tick);
    } else {
        json.Raw("null");
    }
    json.Raw(",\"label\":");
    WriteLabel(json, simhost::DimensionLabelPlacement(d));
    json.Raw("}");
}

// One entity of the loaded drawing as the page draws it: a line, a circle, a path of
// points (arcs, ellipses, polylines, joined as the SVG joins them), a point or a text.
void WriteDrawingEntity(JsonOut& json, const simhost::SceneDrawingEntity& entity) {
    // Each branch opens the entity's object and leaves it open; the fill, outline and colour after
    // the visit are common to all shapes, and the last line closes it. A circle at (1,2) with
    // radius 3 starts as {"circle":[1,2,3] and ends with its colour.
    std::visit(
        [&](const auto& shape) {
            using Shape = std::decay_t<decltype(shape)>;
            // The test must be if constexpr: the lambda is compiled once for each shape type, and
            // a plain if would look for a radius in a Line and fail to compile.
            if constexpr (std::is_same_v<Shape, dxfreader::Line>) {
                json.Raw("{\"line\":[").Number(shape.from.x).Raw(",").Number(shape.from.y).Raw(",");
                json.Number(shape.to.x).Raw(",").Number(shape.to.y).Raw("]");
            } else if constexpr (std::is_same_v<Shape, dxfreader::Circle>) {
                json.Raw("{\"circle\":[").Number(shape.centre.x).Raw(",").Number(shape.centre.y).Raw(",");
                json.Number(shape.radius).Raw("]");
            } else if constexpr (std::is_same_v<Shape, dxfreader::PointMark>) {
                json.Raw("{\"point\":").Point(shape.at.x, shape.at.y);
            } else if constexpr (std::is_same_v<Shape, dxfreader::Text>) {
                json.Raw("{\"text\":").Text(shape.text).Raw(",\"at\":").Point(shape.at.x, shape.at.y);
                // Each line where the scene lays it out (an empty one too).
                json.Raw(",\"lines\":");
                WriteList(json, simhost::TextLinesOf(shape), [](JsonOut& out, const simhost::TextLine& line) {
                    out.Raw("{\"text\":")
                        .Text(line.text)
                        .Raw(",\"at\":")
                        .Point(line.at.x, line.at.y)
                        .Raw("}");
                });
                json.Raw(",\"height\":")
                    .Number(shape.height)
                    .Raw(",\"rotation\":")
                    .Number(shape.rotationDegrees);
            } else {
                // Any shape not named above lands here and is drawn from entity.path, not from the
                // shape itself. A new shape type therefore compiles without a branch of its own,
                // but needs its path filled by the scene.
                json.Raw("{\"path\":");
                WriteList(json, entity.path, WritePoint);
            }
        },
        entity.shape);
    // A filled area: its loops on its first polyline; the area's polylines not outlined.
    if (!entity.fill.empty()) {
        json.Raw(",\"fill\":");
        WriteList(json, entity.fill, [](JsonOut& out, const std::vector<simhost::ScenePoint>& loop) {
            WriteList(out, loop, WritePoint);
        });
    }
    // Written just when false; a missing "outlined" means the entity is outlined.
    if (!entity.outlined) json.Raw(",\"outlined\":false");
    json.Raw(",\"colour\":").Text(simhost::ColourIndexRgb(entity.colour)).Raw("}");
}

void WriteSketch(JsonOut& json, const simhost::Sketch& s) {
    // For a circle x1 and y1 are the centre, and x2 and y2 are left out; any other kind is written
    // as a line. No colour is given here, as the style holds one for all sketches.
    if (s.kind == simhost::Sketch::Kind::Circle) {
        json.Raw("{\"circle\":[").Number(s.x1).Raw(",").Number(s.y1).Raw(",").Number(s.radius).Raw("]}");
    } else {
        json.Raw("{\"line\":[").Number(s.x1).Raw(",").Number(s.y1).Raw(",").Number(s.x2).Raw(",");
        json.Number(s.y2).Raw("]}");
    }
}

void WritePlaced(JsonOut& json, const simhost::ScenePlaced& p) {
    // The colour, radius and dash of these marks are in the style once, not repeated with each
    // mark.
    json.Raw("{\"id\":").Integer(p.elementId).Raw(",\"a\":");
    WritePoint(json, p.ref1);
    json.Raw(",\"b\":");
    WritePoint(json, p.ref2);
    json.Raw("}");
}

void WriteFigure(JsonOut& json, const simhost::SceneFigure& f) {
    json.Raw("{\"id\":").Integer(f.elementId).Raw(",\"at\":");
    WritePoint(json, f.at);
    json.Raw(",\"colour\":").Text(simhost::LayerColour(f.paletteSlot, f.drawingColour)).Raw("}");
}

std::string Utf8FromCp949(const std::string& bytes) {
    // The host's message lines are bytes in CP949, the Korean Windows code page, while JSON text
    // has to be UTF-8.
    return codepage::DecodeToUtf8(codepage::Cp949(), bytes);
}

// The previews' origin too: before the first row is placed it shows nowhere else.
void WriteOrigins(JsonOut& json, const simhost::DrawingScene& scene) {
    // The set drops origins with exactly equal coordinates and sorts the rest by x, then y. Rows
    // at (5,1) and (0,0) with a preview at (0,0) give [[0,0],[5,1]].
    std::set<std::pair<double, double>> origins;
    for (const simhost::ScenePoint& origin : scene.origins) origins.insert({origin.x, origin.y});
    for (const simhost::SceneDimension& preview : scene.previews)
        origins.insert({preview.origin.x, preview.origin.y});
    WriteList(json, origins,
              [](JsonOut& out, const std::pair<double, double>& o) { out.Point(o.first, o.second); });
}

}  // namespace

std::string LiveJson(const simhost::SimHost& host, const std::string& lastingKey) {
    // The lasting part (a loaded drawing may have thousands of entities) is built again only
    // when its key changes; a motion builds its previews alone.
    static std::string builtFor;
    // Shared by all callers and tied to the key alone, not to the host, so scenes that differ must
    // come with different keys. Calls must not overlap, as each one changes this scene.
    static simhost::DrawingScene scene;
    // An empty key does not count as a match, so it builds the scene anew on each call.
    if (builtFor.empty() || builtFor != lastingKey) {
        scene = simhost::BuildLastingScene(host);
        builtFor = lastingKey;
    }
    // Replaces the previews of the last call even when the rest is reused, since the key says
    // nothing about them.
    simhost::SetPreviews(scene, host);
    JsonOut json;
    json.Raw("{\"previews\":");
    WriteList(json, scene.previews, WriteDimension);
    json.Raw(",\"origins\":");
    WriteOrigins(json, scene);
    return json.Raw("}").Take();
}

std::string PermanentKey(const simhost::SimHost& host) {
    // The colon keeps neighbouring counts apart: without it 1 and 12 would read the same as 11 and
    // 2.
    const auto count = [](const auto& items) { return std::to_string(items.size()) + ":"; };
    // Made of counts, not contents: 12 segments, 3 dimensions, 1 figure, none of the rest and a
    // drawing a.dxf give "12:3:1:0:0:0:a.dxf". It shows items added or removed, not one altered in
    // place. Two sessions can end with equal counts, so a caller that caches by it adds something
    // of its own, as PageSession::Scene does with its start count.
    return count(host.Segments()) + count(host.Dimensions()) + count(host.Figures()) +
           count(host.PlacedDimensions()) + count(host.PlacedOtherElements()) + count(host.Sketches()) +
           host.LoadedDrawingName();
}

std::string SceneJson(const simhost::SimHost& host) {
    // Built in full on each call, previews and bounds included, and independent of the scene
    // LiveJson keeps.
    const simhost::DrawingScene scene = simhost::BuildDrawingScene(host);
    JsonOut json;
    json.Raw("{\"style\":");
    WriteStyle(json);
    json.Raw(",\"drawing\":");
    WriteList(json, scene.drawing, WriteDrawingEntity);
    json.Raw(",\"sketches\":");
    WriteList(json, scene.sketches, WriteSketch);
    json.Raw(",\"placed\":");
    WriteList(json, scene.placed, WritePlaced);
    json.Raw(",\"dimensions\":");
    WriteList(json, scene.dimensions, WriteDimension);
    json.Raw(",\"previews\":");
    WriteList(json, scene.previews, WriteDimension);
    json.Raw(",\"figures\":");
    WriteList(json, scene.figures, WriteFigure);
    json.Raw(",\"origins\":");
    WriteOrigins(json, scene);
    const simhost::SceneBounds& b = scene.bounds;
    json.Raw(",\"bounds\":");
    // With nothing to bound, the four numbers are not used and null tells the page so.
    if (b.any) {
        json.Raw("[").Number(b.minX).Raw(",").Number(b.minY).Raw(",").Number(b.maxX).Raw(",").Number(b.maxY);
        json.Raw("]");
    } else {
        json.Raw("null");
    }
    return json.Raw("}").Take();
}

std::string StateJson(simhost::SimHost& host) {
    const simhost::HostMessages& messages = host.Messages();
    JsonOut json;
    json.Raw("{\"prompt\":").Text(Utf8FromCp949(messages.prompt));
    json.Raw(",\"cursorText\":").Text(Utf8FromCp949(messages.cursorText));
    json.Raw(",\"error\":").Text(Utf8FromCp949(messages.error)).Raw(",\"echo\":");
    // Without an echo the key is still there with null, so an old echo can be told from none.
    if (const std::optional<EchoRecord> echo = host.Echo()) {
        json.Raw("{\"kind\":").Integer(echo->kind).Raw(",\"x\":").Number(echo->x);
        json.Raw(",\"y\":").Number(echo->y).Raw("}");
    } else {
        json.Raw("null");
    }
    json.Raw(",\"mask\":").Integer(host.EventMask()).Raw(",\"running\":").Bool(host.CommandRunning());
    // The step's name is asked for just while a command runs; otherwise the field is an empty
    // string, so its type stays the same.
    json.Raw(",\"step\":").Text(host.CommandRunning() ? host.CurrentReadyName() : "");
    return json.Raw("}").Take();
}

}  // namespace page
