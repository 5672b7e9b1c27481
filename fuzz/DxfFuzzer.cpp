// Any bytes as a DXF file for our reader. It reads them or refuses them, never throws;
// a refusal has a readable message that names the file (and a line of the text, when it
// gives one) and comes with no drawing at all; a drawing it reads keeps its own rules:
// every number finite, angles and parameters in their ranges, layers and colours that
// exist, texts in UTF-8, no more than the limit of items, filled areas and roles that
// agree, every bulge one whose arc can be drawn, finite extents, and its curves flatten
// within the point limit. The reader reads the fuzzer's own buffer, so a read past the text's
// end is one that the address sanitizer sees.
#include "fuzz/FuzzChecks.h"
#include "simhost/dxfreader/Bulge.h"
#include "simhost/dxfreader/DxfReader.h"
#include "simhost/dxfreader/Extents.h"
#include "simhost/dxfreader/Flattening.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace dxfreader;

constexpr char kFileName[] = "fuzz.dxf";
// The reader's own depth limit, and a hundredth of its limit of items: the same counting,
// but a run that reaches the limit stays within a second under the sanitizers, and a
// memory limit of a few tens of megabytes (scripts/fuzz.sh) catches an expansion that
// escapes it.
constexpr ReadLimits kLimits{kMaxInsertDepth, kMaxExpandedItems / 100};
// Flattening costs time by the point; the first curves of a drawing are enough.
constexpr size_t kCurvesFlattened = 2000;
constexpr double kTwoPi = 6.283185307179586;

bool Finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void Require(bool holds, const std::string& what) {
    if (!holds) FuzzFail(what);
}

// "fuzz.dxf: what" or "fuzz.dxf:LINE: what", LINE a line of the text.
void CheckRefusal(const ReadResult& result, std::string_view text) {
    const DxfDrawing& d = result.drawing;
    Require(d.entities.empty() && d.layers.empty() && d.warnings.empty() && d.skipped.empty() &&
                d.version.empty(),
            "a refused file gave part of a drawing: " + result.message);
    Require(IsReadableMessage(result.message), "a refusal's message is not readable: " + result.message);
    const std::string prefix = std::string(kFileName) + ":";
    Require(result.message.compare(0, prefix.size(), prefix) == 0,
            "a refusal does not name the file: " + result.message);
    std::string_view rest = std::string_view(result.message).substr(prefix.size());
    if (!rest.empty() && rest[0] == ' ') {
        Require(rest.size() > 1, "a refusal without a message: " + result.message);
        return;
    }
    long line = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), line);
    Require(error == std::errc() && end != rest.data() + rest.size() && *end == ':',
            "a refusal of neither form FILE: or FILE:LINE:: " + result.message);
    Require(line >= 1 && line <= LineCount(text), "a refusal on line " + std::to_string(line) +
                                                      " of a text of " + std::to_string(LineCount(text)) +
                                                      " lines: " + result.message);
}

// UTF-8. Names and texts keep the control characters the file gave them: showing those
// is the writers' task.
bool IsUtf8(const std::string& text) {
    std::string shown = text;
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    return IsReadableMessage(shown);
}

struct ShapeRules {
    std::string& fault;
    long& items;
    void operator()(const Line& s) const {
        if (!Finite(s.from) || !Finite(s.to)) fault = "a line not finite";
    }
    void operator()(const Circle& s) const {
        if (!Finite(s.centre) || !std::isfinite(s.radius)) fault = "a circle not finite";
    }
    void operator()(const Arc& s) const {
        if (!Finite(s.centre) || !std::isfinite(s.radius)) fault = "an arc not finite";
        if (!(s.startDegrees >= 0.0 && s.startDegrees < 360.0 && s.endDegrees >= s.startDegrees &&
              s.endDegrees <= s.startDegrees + 360.0)) {
            fault = "an arc from " + std::to_string(s.startDegrees) + " to " + std::to_string(s.endDegrees) +
                    " degrees";
        }
    }
    void operator()(const Ellipse& s) const {
        if (!Finite(s.centre) || !Finite(s.major)) fault = "an ellipse not finite";
        if (s.major.x == 0.0 && s.major.y == 0.0) fault = "an ellipse without a major axis";
        if (!(s.ratio > 0.0 && s.ratio <= 1.0)) fault = "an ellipse of ratio " + std::to_string(s.ratio);
        if (!(s.startParameter >= 0.0 && s.startParameter < kTwoPi && s.endParameter >= s.startParameter &&
              s.endParameter <= s.startParameter + kTwoPi)) {
            fault = "an ellipse from " + std::to_string(s.startParameter) + " to " +
                    std::to_string(s.endParameter);
        }
    }
    void operator()(const Polyline& s) const {
        items += static_cast<long>(s.vertices.size());
        for (const Vertex& v : s.vertices) {
            if (!Finite(v.at) || !std::isfinite(v.bulge)) fault = "a polyline vertex not finite";
        }
    }
    void operator()(const PointMark& s) const {
        if (!Finite(s.at)) fault = "a point not finite";
    }
    void operator()(const Text& s) const {
        if (!Finite(s.at) || !std::isfinite(s.height) || !std::isfinite(s.rotationDegrees))
            fault = "a text not finite";
        if (!IsUtf8(s.text)) fault = "a text that is not UTF-8";
        items += static_cast<long>(s.text.size()) / kTextBytesPerItem;
    }
};

// A spline, a hatch's path and a solid are polylines (the last two closed); only the
// filled ones have an area, numbered from 0 in the drawing's order, an area's polylines
// one after another; every bulge left is one whose arc can be drawn.
void CheckRolesAndAreas(const DxfDrawing& d) {
    int lastArea = -1;
    for (const Entity& entity : d.entities) {
        const auto* polyline = std::get_if<Polyline>(&entity.shape);
        if (entity.role != Role::Plain)
            Require(polyline != nullptr, "a spline, hatch or solid that is no polyline");
        if (entity.role == Role::HatchBoundary || IsFilled(entity.role))
            Require(polyline->closed, "a hatch's path or a solid that is not closed");
        Require((entity.area >= 0) == IsFilled(entity.role),
                "an area on an entity that is not filled, or none");
        if (entity.area >= 0) {
            Require(entity.area == lastArea || entity.area == lastArea + 1,
                    "area " + std::to_string(entity.area) + " after area " + std::to_string(lastArea));
            lastArea = entity.area;
        }
        if (!polyline) continue;
        const size_t n = polyline->vertices.size();
        for (size_t i = 0; i < n; ++i) {
            const Vertex& v = polyline->vertices[i];
            Require(v.bulge == 0.0 || IsDrawableBulge(v.at, polyline->vertices[(i + 1) % n].at, v.bulge),
                    "a bulge whose arc cannot be drawn is kept");
        }
    }
}

std::vector<Point> Flattened(const Shape& shape, double tolerance) {
    if (const auto* arc = std::get_if<Arc>(&shape)) return FlattenArc(*arc, tolerance);
    if (const auto* ellipse = std::get_if<Ellipse>(&shape)) return FlattenEllipse(*ellipse, tolerance);
    if (const auto* polyline = std::get_if<Polyline>(&shape)) return FlattenPolyline(*polyline, tolerance);
    return {};
}

void CheckDrawing(const DxfDrawing& d, const ReadLimits& limits) {
    Require(!d.layers.empty() || d.entities.empty(), "entities without layers");
    for (const Layer& layer : d.layers) {
        Require(IsUtf8(layer.name), "a layer name that is not UTF-8");
        Require(layer.colour >= 1 && layer.colour <= 255,
                "a layer of colour " + std::to_string(layer.colour));
    }
    for (const std::string& line : WarningLines(d))
        Require(!line.empty() && IsReadableMessage(line), "a warning that is not readable: " + line);
    for (const auto& [type, count] : d.skipped)
        Require(count > 0 && !type.empty(), "a left-out type counted " + std::to_string(count));

    long items = static_cast<long>(d.entities.size());
    std::string fault;
    for (const Entity& entity : d.entities) {
        Require(
            entity.layer >= 0 && static_cast<size_t>(entity.layer) < d.layers.size(),
            "an entity on layer " + std::to_string(entity.layer) + " of " + std::to_string(d.layers.size()));
        Require(entity.colour >= 1 && entity.colour <= 255,
                "an entity of colour " + std::to_string(entity.colour));
        std::visit(ShapeRules{fault, items}, entity.shape);
        Require(fault.empty(), fault);
    }
    Require(items <= limits.expandedItems, std::to_string(items) + " items read, beyond the limit");
    CheckRolesAndAreas(d);

    const Extents box = ExtentsOf(d);
    Require(!box.any || (std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX) &&
                         std::isfinite(box.maxY)),
            "the drawing's extents are not finite");
    const double tolerance = 0.001 * box.Size();
    size_t flattened = 0;
    for (const Entity& entity : d.entities) {
        const Shape& shape = entity.shape;
        if (!std::holds_alternative<Arc>(shape) && !std::holds_alternative<Ellipse>(shape) &&
            !std::holds_alternative<Polyline>(shape)) {
            continue;
        }
        if (++flattened > kCurvesFlattened) break;
        const std::vector<Point> points = Flattened(shape, tolerance);
        const auto* polyline = std::get_if<Polyline>(&shape);
        const size_t most = polyline ? (polyline->vertices.size() + 1) * static_cast<size_t>(kMaxCurvePoints)
                                     : static_cast<size_t>(kMaxCurvePoints);
        Require(points.size() <= most, "a curve flattened into " + std::to_string(points.size()) + " points");
        Require(!points.empty() || (polyline && polyline->vertices.empty()),
                "a curve flattened into nothing");
        for (const Point& p : points) Require(Finite(p), "a flattened curve with a point not finite");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ReadLimits& limits = kLimits;
    ReadResult result;
    try {
        result = ReadDxf(text, kFileName, limits);
    } catch (...) {
        FuzzFail("an exception left the reader");
    }
    if (result.status == ReadStatus::Read) {
        Require(result.message.empty(), "a drawing read with a message: " + result.message);
        CheckDrawing(result.drawing, limits);
    } else {
        Require(result.status == ReadStatus::NotAsciiDxf || result.status == ReadStatus::Broken,
                "bytes in memory refused as unreadable");
        CheckRefusal(result, text);
    }
    return 0;
}
