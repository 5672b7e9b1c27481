#include "web/PageView.h"

#include "simhost/ColourIndex.h"
#include "simhost/DrawingScene.h"
#include "simhost/LayerPalette.h"
#include "standin/codepage/CodePage.h"
#include "web/JsonText.h"

#include <set>
#include <type_traits>
#include <utility>
#include <variant>

namespace page {
namespace {

std::string Point(double x, double y) { return "[" + JsonNumber(x) + "," + JsonNumber(y) + "]"; }
std::string Point(const simhost::ScenePoint& p) { return Point(p.x, p.y); }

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

std::string Dimension(const simhost::SceneDimension& d) {
    std::string leader;
    for (const simhost::ScenePoint& p : d.leader) leader += (leader.empty() ? "" : ",") + Point(p);
    return "{\"id\":" + std::to_string(d.elementId) + ",\"axis\":\"" + AxisName(d.axis) +
           "\",\"colour\":" + JsonText(simhost::LayerColour(d.paletteSlot, d.drawingColour)) +
           ",\"origin\":" + Point(d.origin) + ",\"measured\":" + Point(d.measured) +
           ",\"labelAt\":" + Point(d.labelAt) + ",\"leader\":[" + leader +
           "],\"text\":" + JsonText(d.valueText) +
           ",\"positive\":" + (d.labelRunsPositive ? "true" : "false") + "}";
}

template <typename Items, typename Write>
std::string List(const Items& items, Write write) {
    std::string out = "[";
    for (const auto& item : items) out += (out.size() > 1 ? "," : "") + write(item);
    return out + "]";
}

std::string Path(const std::vector<simhost::ScenePoint>& points) {
    std::string out;
    for (const simhost::ScenePoint& p : points) out += (out.empty() ? "" : ",") + Point(p);
    return "[" + out + "]";
}

// One entity of the loaded drawing as the page draws it: a line, a circle, a path of
// points (arcs, ellipses, polylines, joined as the SVG joins them), a point or a text.
std::string DrawingEntity(const simhost::SceneDrawingEntity& entity) {
    const std::string colour = ",\"colour\":" + JsonText(simhost::ColourIndexRgb(entity.colour));
    return std::visit(
        [&](const auto& shape) -> std::string {
            using Shape = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<Shape, drawing::Line>) {
                return "{\"line\":[" + JsonNumber(shape.from.x) + "," + JsonNumber(shape.from.y) + "," +
                       JsonNumber(shape.to.x) + "," + JsonNumber(shape.to.y) + "]" + colour + "}";
            } else if constexpr (std::is_same_v<Shape, drawing::Circle>) {
                return "{\"circle\":[" + JsonNumber(shape.centre.x) + "," + JsonNumber(shape.centre.y) + "," +
                       JsonNumber(shape.radius) + "]" + colour + "}";
            } else if constexpr (std::is_same_v<Shape, drawing::PointMark>) {
                return "{\"point\":" + Point(shape.at.x, shape.at.y) + colour + "}";
            } else if constexpr (std::is_same_v<Shape, drawing::Text>) {
                return "{\"text\":" + JsonText(shape.text) + ",\"at\":" + Point(shape.at.x, shape.at.y) +
                       ",\"height\":" + JsonNumber(shape.height) +
                       ",\"rotation\":" + JsonNumber(shape.rotationDegrees) + colour + "}";
            } else {
                return "{\"path\":" + Path(entity.path) + colour + "}";
            }
        },
        entity.shape);
}

std::string Utf8FromCp949(const std::string& bytes) {
    return codepage::DecodeToUtf8(*codepage::FindCodePage(949), bytes);
}

// The previews' origin too: before the first row is placed it shows nowhere else.
std::string Origins(const simhost::DrawingScene& scene) {
    std::set<std::pair<double, double>> origins;
    for (const simhost::ScenePoint& origin : scene.origins) origins.insert({origin.x, origin.y});
    for (const simhost::SceneDimension& preview : scene.previews)
        origins.insert({preview.origin.x, preview.origin.y});
    return List(origins, [](const std::pair<double, double>& o) { return Point(o.first, o.second); });
}

}  // namespace

std::string LiveJson(const simhost::SimHost& host) {
    const simhost::DrawingScene scene = simhost::BuildDrawingScene(host);
    return "{\"previews\":" + List(scene.previews, Dimension) + ",\"origins\":" + Origins(scene) + "}";
}

std::string PermanentKey(const simhost::SimHost& host) {
    const auto count = [](const auto& items) { return std::to_string(items.size()) + ":"; };
    return count(host.Segments()) + count(host.Dimensions()) + count(host.Figures()) +
           count(host.PlacedDimensions()) + count(host.PlacedOtherElements()) + count(host.Sketches()) +
           host.LoadedDrawingName();
}

std::string SceneJson(const simhost::SimHost& host) {
    const simhost::DrawingScene scene = simhost::BuildDrawingScene(host);
    std::string json = "{\"drawing\":" + List(scene.drawing, DrawingEntity) +
                       ",\"sketches\":" + List(scene.sketches, [](const simhost::Sketch& s) {
                           return s.kind == simhost::Sketch::Kind::Circle
                                      ? "{\"circle\":[" + JsonNumber(s.x1) + "," + JsonNumber(s.y1) + "," +
                                            JsonNumber(s.radius) + "]}"
                                      : "{\"line\":[" + JsonNumber(s.x1) + "," + JsonNumber(s.y1) + "," +
                                            JsonNumber(s.x2) + "," + JsonNumber(s.y2) + "]}";
                       });
    json += ",\"placed\":" + List(scene.placed, [](const simhost::ScenePlaced& p) {
                return "{\"id\":" + std::to_string(p.elementId) + ",\"a\":" + Point(p.ref1) +
                       ",\"b\":" + Point(p.ref2) + "}";
            });
    json += ",\"dimensions\":" + List(scene.dimensions, Dimension);
    json += ",\"previews\":" + List(scene.previews, Dimension);
    json += ",\"figures\":" + List(scene.figures, [](const simhost::SceneFigure& f) {
                return "{\"id\":" + std::to_string(f.elementId) + ",\"at\":" + Point(f.at) +
                       ",\"colour\":" + JsonText(simhost::LayerColour(f.paletteSlot, f.drawingColour)) + "}";
            });
    json += ",\"origins\":" + Origins(scene);
    const simhost::SceneBounds& b = scene.bounds;
    json += ",\"bounds\":" + (b.any ? "[" + JsonNumber(b.minX) + "," + JsonNumber(b.minY) + "," +
                                          JsonNumber(b.maxX) + "," + JsonNumber(b.maxY) + "]"
                                    : std::string("null"));
    return json + "}";
}

std::string StateJson(simhost::SimHost& host) {
    const simhost::HostMessages& messages = host.Messages();
    std::string json = "{\"prompt\":" + JsonText(Utf8FromCp949(messages.prompt)) +
                       ",\"cursorText\":" + JsonText(Utf8FromCp949(messages.cursorText)) +
                       ",\"error\":" + JsonText(Utf8FromCp949(messages.error)) + ",\"echo\":";
    const std::optional<EchoRecord> echo = host.Echo();
    json += echo ? "{\"kind\":" + std::to_string(echo->kind) + ",\"x\":" + JsonNumber(echo->x) +
                       ",\"y\":" + JsonNumber(echo->y) + "}"
                 : std::string("null");
    json += ",\"mask\":" + std::to_string(host.EventMask()) +
            ",\"running\":" + (host.CommandRunning() ? "true" : "false") +
            ",\"step\":" + JsonText(host.CommandRunning() ? host.CurrentReadyName() : "");
    return json + "}";
}

}  // namespace page
