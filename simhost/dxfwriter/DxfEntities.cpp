#include "simhost/dxfwriter/DxfEntities.h"

#include "simhost/dxfreader/Extents.h"
#include "simhost/dxfreader/PortableTrig.h"
#include "simhost/dxfwriter/DxfCodePage.h"
#include "simhost/dxfwriter/GroupWriter.h"
#include "simhost/scene/LayerPalette.h"
#include "simhost/scene/SceneMarks.h"

#include <map>
#include <set>
#include <utility>

namespace simhost {
namespace {

// Sizes and colours are the scene's (SceneStyle.h), in picture units.
// A text's length, generously: digits are about 0.87 text heights wide.
constexpr double kCharacterWidth = 0.9;

double TextLength(const DxfEntity& text) {
    return kCharacterWidth * text.height * static_cast<double>(text.text.size());
}

// Only the two directions the drawing needs, so that no build rounds a sine its own way.
ScenePoint Along(double rotation) { return rotation == 90.0 ? ScenePoint{0.0, 1.0} : ScenePoint{1.0, 0.0}; }
ScenePoint Up(double rotation) { return rotation == 90.0 ? ScenePoint{-1.0, 0.0} : ScenePoint{0.0, 1.0}; }

ScenePoint Offset(const ScenePoint& from, const ScenePoint& direction, double distance) {
    return {from.x + direction.x * distance, from.y + direction.y * distance};
}

void IncludeEntity(SceneBounds& extents, const DxfEntity& entity) {
    if (entity.kind == DxfEntity::Kind::Circle) {
        const ScenePoint& centre = entity.points[0];
        extents.Include(centre.x - entity.radius, centre.y - entity.radius);
        extents.Include(centre.x + entity.radius, centre.y + entity.radius);
    } else if (entity.kind == DxfEntity::Kind::Text) {
        const ScenePoint start = entity.points[0];
        const ScenePoint end = Offset(start, Along(entity.rotation), TextLength(entity));
        for (const ScenePoint& corner : {start, end, Offset(start, Up(entity.rotation), entity.height),
                                         Offset(end, Up(entity.rotation), entity.height)})
            extents.Include(corner.x, corner.y);
    } else {
        for (const ScenePoint& point : entity.points) extents.Include(point.x, point.y);
    }
}

std::string LayerName(int layer) { return std::to_string(layer); }

// DXF layer names are one name whatever the case of their ASCII letters.
std::string Folded(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

// Whether "%%" starts a special character of a TEXT here: %%c, %%d, %%p, %%k, %%o, %%u,
// %%% or %%nnn (a character by its number).
bool SpecialAt(const std::string& text, size_t at) {
    if (text.compare(at, 2, "%%") != 0 || at + 2 >= text.size()) return false;
    const char next = static_cast<char>(text[at + 2] | 0x20);
    return std::string("cdpkou%").find(next) != std::string::npos ||
           (text[at + 2] >= '0' && text[at + 2] <= '9');
}

// A line of a drawing's text as the value of a TEXT, which reads it back as the same
// characters: where "%%" would start a special character, each '%' of the text is
// "%%%"; a backslash that would start a \U+ or \M+ escape is \U+005C; control
// characters are spaces. Other texts are written as they are.
std::string TextValue(const std::string& line) {
    bool special = false;
    for (size_t i = 0; i < line.size() && !special; ++i) special = SpecialAt(line, i);
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const std::string next = line.substr(i + 1, 2);
        if (c == '%' && special) {
            out += "%%%";
        } else if (c == '\\' && (next == "U+" || next == "u+" || next == "M+" || next == "m+")) {
            out += "\\U+005C";
        } else {
            out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return out;
}

class ContentBuilder {
public:
    explicit ContentBuilder(const DrawingScene& scene)
        : scene_(scene), unit_(1.0 / ViewOf(scene.bounds).scale) {
        content_.textHeight = kValueCapitalHeight * unit_;
        content_.dash = kPlacedDash * unit_;
        content_.gap = kPlacedGap * unit_;
        content_.warnings = scene.leftOut;
    }

    DxfContent Build() {
        Layers();
        for (const SceneDrawingEntity& entity : scene_.drawing) AddDrawn(entity);
        for (const Sketch& sketch : scene_.sketches) AddSketch(sketch);
        for (const ScenePlaced& placed : scene_.placed) AddPlaced(placed);
        for (const SceneDimension& dimension : scene_.dimensions) AddDimension(dimension);
        for (const SceneFigure& figure : scene_.figures) AddFigure(figure);
        for (const ScenePoint& origin : scene_.origins) AddOrigin(origin);
        if (!content_.extents.any) {
            // Readers size their page from the extents: an empty drawing gets the
            // square an empty SVG picture shows.
            content_.extents.Include(0.0, 0.0);
            content_.extents.Include(100.0, 100.0);
        }
        content_.codePage = ChooseDxfCodePage(Texts(), scene_.drawingCodePage);
        return content_;
    }

private:
    void Layers() {
        DxfLayer base{"0", kOriginColour.colourIndex};
        for (const SceneLayer& use : scene_.layers) {
            if (use.layer == 0) base.colour = LayerColourIndex(use.paletteSlot, use.drawingColour);
        }
        content_.layers.push_back(base);
        for (const SceneLayer& use : scene_.layers) {
            if (use.layer != 0)
                content_.layers.push_back(
                    {LayerName(use.layer), LayerColourIndex(use.paletteSlot, use.drawingColour)});
        }
        if (!scene_.sketches.empty()) content_.layers.push_back({kSketchLayer, kSketchColour.colourIndex});
        if (!scene_.placed.empty()) content_.layers.push_back({kPlacedLayer, kPlacedColour.colourIndex});
        if (!scene_.drawingLayers.empty()) MergeDrawingLayers();
    }

    // The loaded drawing's layers after "0", in its order; a name that a layer of the
    // host has too is one layer, the drawing's, in its colour.
    void MergeDrawingLayers() {
        std::vector<DxfLayer> merged = {content_.layers.front()};
        std::set<std::string> names = {"0"};
        for (const SceneDrawingLayer& layer : scene_.drawingLayers) {
            if (layer.name == "0") merged.front().colour = layer.colour;
            if (names.insert(Folded(layer.name)).second) merged.push_back({layer.name, layer.colour});
        }
        for (const DxfLayer& layer : content_.layers) {
            if (names.insert(Folded(layer.name)).second) merged.push_back(layer);
        }
        content_.layers = std::move(merged);
        for (const DxfLayer& layer : content_.layers) layerColours_.emplace(Folded(layer.name), layer.colour);
    }

    // Every text the file holds, for its code page.
    std::vector<std::string_view> Texts() const {
        std::vector<std::string_view> texts;
        for (const DxfLayer& layer : content_.layers) texts.push_back(layer.name);
        for (const DxfEntity& entity : content_.entities) texts.push_back(entity.text);
        return texts;
    }

    // An entity of the loaded drawing, in its own colour unless its layer has that one.
    void AddDrawn(const SceneDrawingEntity& drawn) {
        std::vector<DxfEntity> entities = std::visit(DrawnEntities{drawn.layer}, drawn.shape);
        const auto layer = layerColours_.find(Folded(drawn.layer));
        const bool byLayer = layer != layerColours_.end() && layer->second == drawn.colour;
        const dxfreader::Extents box = dxfreader::ExtentsOf(drawn.shape);
        if (box.any && !std::holds_alternative<dxfreader::Text>(drawn.shape)) {
            content_.extents.Include(box.minX, box.minY);
            content_.extents.Include(box.maxX, box.maxY);
        }
        for (DxfEntity& entity : entities) {
            entity.colour = byLayer ? kColourByLayer : drawn.colour;
            if (entity.kind == DxfEntity::Kind::Text) IncludeRotatedText(content_.extents, entity);
            content_.entities.push_back(std::move(entity));
        }
    }

    // A drawing's shape as the entities that write it.
    struct DrawnEntities {
        const std::string& layer;

        std::vector<DxfEntity> operator()(const dxfreader::Line& line) const {
            return {ContentBuilder::Line(layer, At(line.from), At(line.to))};
        }
        std::vector<DxfEntity> operator()(const dxfreader::Circle& circle) const {
            return {ContentBuilder::Circle(layer, At(circle.centre), circle.radius)};
        }
        std::vector<DxfEntity> operator()(const dxfreader::Arc& arc) const {
            DxfEntity entity = ContentBuilder::Circle(layer, At(arc.centre), arc.radius);
            entity.kind = DxfEntity::Kind::Arc;
            entity.start = arc.startDegrees;
            entity.end = arc.endDegrees;
            return {entity};
        }
        std::vector<DxfEntity> operator()(const dxfreader::Ellipse& ellipse) const {
            DxfEntity entity = Of(DxfEntity::Kind::Ellipse, {At(ellipse.centre), At(ellipse.major)});
            entity.ratio = ellipse.ratio;
            entity.start = ellipse.startParameter;
            entity.end = ellipse.endParameter;
            return {entity};
        }
        std::vector<DxfEntity> operator()(const dxfreader::Polyline& polyline) const {
            DxfEntity entity = Of(DxfEntity::Kind::Polyline, {});
            for (const dxfreader::Vertex& vertex : polyline.vertices) {
                entity.points.push_back(At(vertex.at));
                entity.bulges.push_back(vertex.bulge);
            }
            entity.closed = polyline.closed;
            return {entity};
        }
        std::vector<DxfEntity> operator()(const dxfreader::PointMark& point) const {
            return {Of(DxfEntity::Kind::Point, {At(point.at)})};
        }
        // A drawing's text is as many TEXT entities as it has lines that are not empty,
        // where the scene lays them out.
        std::vector<DxfEntity> operator()(const dxfreader::Text& text) const {
            std::vector<DxfEntity> entities;
            for (const TextLine& line : TextLinesOf(text)) {
                if (line.text.empty()) continue;
                DxfEntity entity = Of(DxfEntity::Kind::Text, {line.at});
                entity.text = TextValue(line.text);
                entity.height = text.height;
                entity.rotation = text.rotationDegrees;
                entities.push_back(std::move(entity));
            }
            return entities;
        }

        DxfEntity Of(DxfEntity::Kind kind, std::vector<ScenePoint> points) const {
            DxfEntity entity;
            entity.kind = kind;
            entity.layer = layer;
            entity.points = std::move(points);
            return entity;
        }
        static ScenePoint At(const dxfreader::Point& point) { return {point.x, point.y}; }
    };

    // A text at any angle: the corners of its box, as generous as IncludeEntity's.
    static void IncludeRotatedText(SceneBounds& extents, const DxfEntity& text) {
        const dxfreader::SineCosine turn = dxfreader::SinCosDegrees(text.rotation);
        const double length = TextLength(text);
        const ScenePoint& at = text.points[0];
        for (const auto& [along, up] : {std::pair<double, double>{0.0, 0.0},
                                        {length, 0.0},
                                        {0.0, text.height},
                                        {length, text.height}}) {
            extents.Include(at.x + along * turn.cosine - up * turn.sine,
                            at.y + along * turn.sine + up * turn.cosine);
        }
    }

    static DxfEntity Line(const std::string& layer, ScenePoint from, ScenePoint to) {
        DxfEntity line;
        line.kind = DxfEntity::Kind::Line;
        line.layer = layer;
        line.points = {from, to};
        return line;
    }

    static DxfEntity Circle(const std::string& layer, ScenePoint centre, double radius) {
        DxfEntity circle;
        circle.kind = DxfEntity::Kind::Circle;
        circle.layer = layer;
        circle.points = {centre};
        circle.radius = radius;
        return circle;
    }

    // A text whose baseline is anchored at `anchor` as the SVG anchors it: at its
    // start (alignment 0), its middle (1) or its end (2).
    DxfEntity Text(const std::string& layer, const std::string& text, ScenePoint anchor, double rotation,
                   int alignment) const {
        DxfEntity entity;
        entity.kind = DxfEntity::Kind::Text;
        entity.layer = layer;
        entity.text = text;
        entity.height = content_.textHeight;
        entity.rotation = rotation;
        entity.alignment = alignment;
        if (alignment == 0) {
            entity.points = {anchor};
        } else {
            const double before = alignment == 2 ? TextLength(entity) : TextLength(entity) / 2;
            entity.points = {Offset(anchor, Along(rotation), -before), anchor};
        }
        return entity;
    }

    // The scene holds only what can be drawn, so every number here is finite.
    void Add(std::vector<DxfEntity> entities) {
        for (DxfEntity& entity : entities) {
            IncludeEntity(content_.extents, entity);
            content_.entities.push_back(std::move(entity));
        }
    }

    void AddSketch(const Sketch& sketch) {
        if (sketch.kind == Sketch::Kind::Circle) {
            const ScenePoint centre{sketch.x1, sketch.y1};
            Add({Circle(kSketchLayer, centre, sketch.radius)});
        } else {
            const ScenePoint from{sketch.x1, sketch.y1};
            const ScenePoint to{sketch.x2, sketch.y2};
            Add({Line(kSketchLayer, from, to)});
        }
    }

    void AddPlaced(const ScenePlaced& placed) {
        DxfEntity line = Line(kPlacedLayer, placed.ref1, placed.ref2);
        line.dashed = true;
        Add({line, Circle(kPlacedLayer, placed.ref1, kPlacedMarkRadius * unit_),
             Circle(kPlacedLayer, placed.ref2, kPlacedMarkRadius * unit_)});
    }

    void AddFigure(const SceneFigure& figure) {
        DxfEntity diamond;
        diamond.kind = DxfEntity::Kind::Polygon;
        diamond.layer = LayerName(figure.layer);
        diamond.created = true;
        const double d = kFigureHalfDiagonal * unit_;
        const ScenePoint& at = figure.at;
        diamond.points = {{at.x + d, at.y}, {at.x, at.y + d}, {at.x - d, at.y}, {at.x, at.y - d}};
        Add({diamond});
    }

    void AddOrigin(const ScenePoint& origin) {
        const double r = kOriginRadius * unit_;
        const double cross = kOriginCrossHalf * unit_;
        std::vector<DxfEntity> mark = {Circle("0", origin, r),
                                       Line("0", {origin.x - cross, origin.y}, {origin.x + cross, origin.y}),
                                       Line("0", {origin.x, origin.y - cross}, {origin.x, origin.y + cross})};
        for (DxfEntity& entity : mark) entity.colour = kOriginColour.colourIndex;
        Add(mark);
    }

    // A label as the scene places it, its pixels turned into drawing units, y up.
    DxfEntity Label(const std::string& layer, const std::string& text, const LabelPlacement& label) const {
        const ScenePoint anchor{label.at.x + label.offset.dx * unit_, label.at.y - label.offset.dy * unit_};
        const int alignment = label.anchor == TextAnchor::Start    ? 0
                              : label.anchor == TextAnchor::Middle ? 1
                                                                   : 2;
        return Text(layer, text, anchor, label.upwards ? 90.0 : 0.0, alignment);
    }

    void AddDimension(const SceneDimension& dimension) {
        const std::string layer = LayerName(dimension.layer);
        const LabelPlacement label = DimensionLabelPlacement(dimension);
        if (dimension.axis == DimensionAxis::Other) {
            // No ordinate dimension of CAD's: drawn as the SVG draws it.
            DxfEntity line = Line(layer, dimension.origin, dimension.measured);
            line.dashed = true;
            Add({line, Label(layer, dimension.valueText, label)});
            return;
        }
        DxfDimension drawn;
        drawn.dimension = dimension;
        drawn.layer = layer;
        // The block's entities on the dimension's own layer: programs that draw the
        // block without resolving colours "by block" still show the layer's colour.
        // A jogged leader is a line for each of its pieces.
        for (size_t i = 1; i < dimension.leader.size(); ++i)
            drawn.block.push_back(Line(layer, dimension.leader[i - 1], dimension.leader[i]));
        DxfEntity value = Label(layer, dimension.valueText, label);
        drawn.textMiddle = Offset(Offset(value.points[0], Along(value.rotation), TextLength(value) / 2),
                                  Up(value.rotation), value.height / 2);
        drawn.block.push_back(value);
        for (const DxfEntity& entity : drawn.block) IncludeEntity(content_.extents, entity);
        content_.extents.Include(dimension.origin.x, dimension.origin.y);
        content_.dimensions.push_back(std::move(drawn));
    }

    const DrawingScene& scene_;
    const double unit_;  // drawing units per picture unit
    DxfContent content_;
    std::map<std::string, int> layerColours_;  // by folded name, when a drawing is loaded
};

}  // namespace

DxfContent DxfContentOf(const DrawingScene& scene) { return ContentBuilder(scene).Build(); }

void IncludeInExtents(SceneBounds& extents, const DxfEntity& entity) { IncludeEntity(extents, entity); }

}  // namespace simhost
