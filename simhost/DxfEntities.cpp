/*
 * Translates a scene into the layers, entities and dimensions that a DXF file is written from.
 * Marks and texts are given in picture units and multiplied by a unit taken from the scene's view,
 * so they come out in proportion to the drawing whatever its size. ContentBuilder lists the layers
 * first, then adds the elements kind by kind, widening the extents with each. Ordinate dimensions
 * go to a list of their own, each with a block of lines and text; everything else becomes free
 * entities.
 */
#include "simhost/DxfEntities.h"

#include "simhost/DxfGroups.h"
#include "simhost/LayerPalette.h"

namespace simhost {
namespace {

constexpr int kSketchColour = 8;  // grey
constexpr int kPlacedColour = 9;  // light grey
constexpr int kOriginColour = 7;  // black on white, white on black

// Sizes in picture units, as the SVG draws them.
constexpr double kValueHeight = 8.0;  // the capitals of the SVG's 11-unit font
constexpr double kPlacedMarkRadius = 3.0;
constexpr double kOriginRadius = 6.0;
constexpr double kOriginCross = 10.0;
constexpr double kFigureHalfDiagonal = 7.0710678118654755;  // a 10 x 10 square turned by 45 degrees
// One dash and one gap make up the repeating pattern, 8 picture units long.
constexpr double kDash = 5.0;
constexpr double kGap = 3.0;
// A text's length, generously: digits are about 0.87 text heights wide.
constexpr double kCharacterWidth = 0.9;

// An estimate, as no font is measured here. A text of four characters at height 8 counts as 0.9 *
// 8 * 4 = 28.8 long. It counts bytes, which suits plain ASCII values.
double TextLength(const DxfEntity& text) {
    return kCharacterWidth * text.height * static_cast<double>(text.text.size());
}

// Only the two directions the drawing needs, so that no build rounds a sine its own way.
ScenePoint Along(double rotation) { return rotation == 90.0 ? ScenePoint{0.0, 1.0} : ScenePoint{1.0, 0.0}; }
// The reading direction turned a quarter counterclockwise: a text that reads upwards has its top
// towards negative x.
ScenePoint Up(double rotation) { return rotation == 90.0 ? ScenePoint{-1.0, 0.0} : ScenePoint{0.0, 1.0}; }

ScenePoint Offset(const ScenePoint& from, const ScenePoint& direction, double distance) {
    return {from.x + direction.x * distance, from.y + direction.y * distance};
}

// Extents are taken from what an entity covers, not just its points: a circle by its box, a text
// by the four corners of its estimated box in the direction it reads. A text's start is points[0]
// for every alignment, so the anchor needs no case of its own.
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

// Layer 0 yields "0", the name of the layer every DXF file has.
std::string LayerName(int layer) { return std::to_string(layer); }

class ContentBuilder {
public:
    // The unit comes from the finished scene bounds, so all sizes are fixed before the first
    // entity is made. At a scale of 4 the unit is 0.25 and the value text is 2 drawing units high.
    explicit ContentBuilder(const DrawingScene& scene)
        : scene_(scene), unit_(1.0 / ViewOf(scene.bounds).scale) {
        content_.textHeight = kValueHeight * unit_;
        content_.dash = kDash * unit_;
        content_.gap = kGap * unit_;
        content_.warnings = scene.leftOut;
    }

    // The order of the loops is the order of the entities in the file. The extents are complete
    // only after the last of them, which is why the test for an empty drawing stands at the end.
    DxfContent Build() {
        Layers();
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
        return content_;
    }

private:
    // Layer "0" comes first and is present even if the scene does not use it, since the origin
    // marks lie on it. It takes its palette colour when the scene does use it, and the second loop
    // skips it so that it is not listed twice.
    void Layers() {
        DxfLayer base{"0", kOriginColour};
        for (const SceneLayer& use : scene_.layers) {
            if (use.layer == 0) base.colour = PaletteColourIndex(use.paletteSlot);
        }
        content_.layers.push_back(base);
        for (const SceneLayer& use : scene_.layers) {
            if (use.layer != 0)
                content_.layers.push_back({LayerName(use.layer), PaletteColourIndex(use.paletteSlot)});
        }
        // The two helper layers appear only when something lies on them.
        if (!scene_.sketches.empty()) content_.layers.push_back({kSketchLayer, kSketchColour});
        if (!scene_.placed.empty()) content_.layers.push_back({kPlacedLayer, kPlacedColour});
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
            // The start is worked back from the anchor. With a length of 28.8, an end-aligned text
            // starts 28.8 before it and a centred one 14.4 before it.
            const double before = alignment == 2 ? TextLength(entity) : TextLength(entity) / 2;
            // Start first, anchor second: the writer relies on this order and reads the second
            // point only when the alignment is not 0.
            entity.points = {Offset(anchor, Along(rotation), -before), anchor};
        }
        return entity;
    }

    // The scene holds only what can be drawn, so every number here is finite.
    void Add(std::vector<DxfEntity> entities) {
        for (DxfEntity& entity : entities) {
            // The extents must be widened before the move below, which may leave the entity
            // without its points.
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
        // Only the line between the two reference points is dashed; the circles marking its ends
        // stay solid.
        line.dashed = true;
        Add({line, Circle(kPlacedLayer, placed.ref1, kPlacedMarkRadius * unit_),
             Circle(kPlacedLayer, placed.ref2, kPlacedMarkRadius * unit_)});
    }

    void AddFigure(const SceneFigure& figure) {
        DxfEntity diamond;
        diamond.kind = DxfEntity::Kind::Polygon;
        diamond.layer = LayerName(figure.layer);
        const double d = kFigureHalfDiagonal * unit_;
        const ScenePoint& at = figure.at;
        // The corners run counterclockwise from the right. The first is not repeated at the end,
        // because the writer marks the polygon as closed.
        diamond.points = {{at.x + d, at.y}, {at.x, at.y + d}, {at.x - d, at.y}, {at.x, at.y - d}};
        Add({diamond});
    }

    // The arms of the cross reach 10 picture units from the centre and so stick out 4 beyond the
    // circle of radius 6.
    void AddOrigin(const ScenePoint& origin) {
        const double r = kOriginRadius * unit_;
        const double cross = kOriginCross * unit_;
        std::vector<DxfEntity> mark = {Circle("0", origin, r),
                                       Line("0", {origin.x - cross, origin.y}, {origin.x + cross, origin.y}),
                                       Line("0", {origin.x, origin.y - cross}, {origin.x, origin.y + cross})};
        // Set on each entity, because layer "0" may carry a palette colour and the mark should
        // keep its own.
        for (DxfEntity& entity : mark) entity.colour = kOriginColour;
        Add(mark);
    }

    // An ordinate dimension becomes a DxfDimension with its own block of leader lines and value.
    // One at another angle becomes a dashed line and a text among the free entities.
    void AddDimension(const SceneDimension& dimension) {
        const std::string layer = LayerName(dimension.layer);
        // The sign and the alignment go together: a label that runs positive starts just past the
        // row and reads away from it, and one that runs negative ends just short of it. Changing
        // one alone would lay the text across the leader.
        const double beyond = (dimension.labelRunsPositive ? kLabelBeyondRow : -kLabelBeyondRow) * unit_;
        const int alignment = dimension.labelRunsPositive ? 0 : 2;
        const ScenePoint& end = dimension.labelAt;
        if (dimension.axis == DimensionAxis::Other) {
            // No ordinate dimension of CAD's: drawn as the SVG draws it.
            DxfEntity line = Line(layer, dimension.origin, dimension.measured);
            line.dashed = true;
            const ScenePoint anchor{dimension.measured.x + kLabelBeyondRow * unit_,
                                    dimension.measured.y + kLabelBeyondRow * unit_};
            Add({line, Text(layer, dimension.valueText, anchor, 0.0, 0)});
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
        // An X value reads upwards along its vertical leader, so the distance beyond the row is
        // added to y and the sideways shift to x. A Y value reads horizontally and swaps the two.
        // Both sideways shifts move the baseline opposite to the text's own up direction.
        DxfEntity value = dimension.axis == DimensionAxis::X
                              ? Text(layer, dimension.valueText,
                                     {end.x + kLabelBesideLeader * unit_, end.y + beyond}, 90.0, alignment)
                              : Text(layer, dimension.valueText,
                                     {end.x + beyond, end.y - kLabelBesideLeader * unit_}, 0.0, alignment);
        // From the start, half the length along and half the height up. A horizontal text starting
        // at (10, 5) with length 28.8 and height 8 has its middle at (24.4, 9).
        drawn.textMiddle = Offset(Offset(value.points[0], Along(value.rotation), TextLength(value) / 2),
                                  Up(value.rotation), value.height / 2);
        drawn.block.push_back(value);
        // Block entities do not pass through Add, so their extents are taken here. The origin is
        // included as well, because the dimension refers to it even when no leader line reaches
        // it.
        for (const DxfEntity& entity : drawn.block) IncludeEntity(content_.extents, entity);
        content_.extents.Include(dimension.origin.x, dimension.origin.y);
        content_.dimensions.push_back(std::move(drawn));
    }

    // Held by reference: the scene must outlive the builder, which holds as long as it is used
    // within one expression as below.
    const DrawingScene& scene_;
    const double unit_;  // drawing units per picture unit
    DxfContent content_;
};

}  // namespace

DxfContent DxfContentOf(const DrawingScene& scene) { return ContentBuilder(scene).Build(); }

}  // namespace simhost
