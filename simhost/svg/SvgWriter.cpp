/*
 * Writes a drawing scene as one SVG text. SceneSvg measures the labels on an unshifted Canvas,
 * shifts it until they fit, works out the legend's place and the picture's size, and only then
 * writes the elements from back to front. Canvas turns drawing coordinates into pixels for all the
 * helpers, so the shift must come before the first element is written. The label functions serve
 * both measuring and writing, which keeps the room left for a label equal to what it takes.
 */
#include "simhost/svg/SvgWriter.h"

#include "simhost/scene/ColourIndex.h"
#include "simhost/scene/LayerPalette.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/scene/SceneMarks.h"
#include "simhost/scene/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace simhost {

std::string SvgNumber(double value, int decimals) { return FixedNumber(value, decimals); }

namespace {

// Room left of and above the drawing before any shift, and again below it when SceneSvg works out
// the height.
constexpr double kMargin = 50.0;
// The least width of the legend; LegendWidth goes beyond it for long texts.
constexpr double kLegendWidth = 230.0;
// The least room between a label and the picture's edge or the legend.
constexpr double kLabelRoom = 8.0;
constexpr double kFontSize = kValueFontSize;

class Canvas {
public:
    // The view, with its scale, is settled here from the bounds. Later only the offsets change, so
    // a shift never rescales the drawing.
    explicit Canvas(const SceneBounds& bounds) : view_(ViewOf(bounds)) {}

    // Moves the drawing right and down in the picture, to make room for labels.
    void Shift(double right, double down) {
        left_ += right;
        top_ += down;
    }
    double Left() const { return left_; }
    double Top() const { return top_; }

    // Takes off the view's left edge, scales, then adds the offset: with left_ 50, minX 10 and
    // scale 2, x 15 gives 60. Y measures down from the top edge instead: with top_ 50, maxY 100
    // and scale 2, y 90 gives 70.
    double X(double x) const { return left_ + (Clamp(x) - view_.minX) * view_.scale; }
    // The picture's y grows downwards; the drawing's upwards.
    double Y(double y) const { return top_ + (view_.maxY - Clamp(y)) * view_.scale; }
    // For radii and text heights: scaled but not offset, as they have a size and no place.
    double Length(double length) const { return Clamp(length) * view_.scale; }
    double Width() const { return (view_.maxX - view_.minX) * view_.scale; }
    double Height() const { return (view_.maxY - view_.minY) * view_.scale; }

private:
    // Replaces NaN and the infinities by 0, so that they cannot reach an attribute. A finite value
    // passes unchanged, however far outside the view it lies.
    static double Clamp(double value) { return std::isfinite(value) ? value : 0.0; }

    SceneView view_;
    double left_ = kMargin;
    double top_ = kMargin;
};

// Pixels to two decimals, used for coordinates and sizes alike so that they are rounded the same
// way.
std::string N(double value) { return SvgNumber(value, 2); }

// The attributes go in as they stand and may be empty, as for a sketch line that takes its stroke
// from the group around it.
std::string Line(double x1, double y1, double x2, double y2, const std::string& attributes) {
    return "<line x1=\"" + N(x1) + "\" y1=\"" + N(y1) + "\" x2=\"" + N(x2) + "\" y2=\"" + N(y2) + "\" " +
           attributes + "/>\n";
}

// The text goes in as it stands, so it must already be XML character data. Callers pass the loaded
// drawing's texts and name through Escaped first.
std::string Text(double x, double y, const std::string& text, const std::string& attributes) {
    return "<text x=\"" + N(x) + "\" y=\"" + N(y) + "\" " + attributes + ">" + text + "</text>\n";
}

// Where a label's baseline is anchored in the picture, and which way it runs.
struct Label {
    double x = 0.0;
    double y = 0.0;
    std::string text;
    TextAnchor anchor = TextAnchor::Start;
    bool upwards = false;  // turned by -90 degrees: it reads from the bottom up
    double fontSize = kFontSize;
};

// The offset is added after the mapping, in pixels, so a label keeps its distance from its point
// at any scale. A positive dy moves it down, as the picture's y does. The font size stays at the
// label's default.
Label AtPlacement(const Canvas& canvas, const LabelPlacement& placement, const std::string& text) {
    Label label;
    label.x = canvas.X(placement.at.x) + placement.offset.dx;
    label.y = canvas.Y(placement.at.y) + placement.offset.dy;
    label.text = text;
    label.anchor = placement.anchor;
    label.upwards = placement.upwards;
    return label;
}

Label DimensionLabel(const Canvas& canvas, const SceneDimension& dimension) {
    return AtPlacement(canvas, DimensionLabelPlacement(dimension), dimension.valueText);
}

Label PlacedLabel(const Canvas& canvas, const ScenePlaced& placed) {
    Label label;
    // Midway between the two reference points, taken in pixels: 100 and 200 give 150, and the
    // offset then moves the number clear of that spot.
    label.x = (canvas.X(placed.ref1.x) + canvas.X(placed.ref2.x)) / 2 + kPlacedIdOffset.dx;
    label.y = (canvas.Y(placed.ref1.y) + canvas.Y(placed.ref2.y)) / 2 + kPlacedIdOffset.dy;
    label.text = std::to_string(placed.elementId);
    label.anchor = TextAnchor::Middle;
    label.fontSize = kPlacedIdFontSize;
    return label;
}

Label OriginLabel(const Canvas& canvas, const ScenePoint& origin) {
    return AtPlacement(canvas, OriginLabelPlacement(origin), kOriginText);
}

// The words SVG's text-anchor attribute takes.
const char* AnchorName(TextAnchor anchor) {
    return anchor == TextAnchor::Start ? "start" : anchor == TextAnchor::Middle ? "middle" : "end";
}

// The box around the picture's labels.
struct LabelBox {
    bool any = false;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;

    void Include(const Label& label) {
        // TextExtent gives the box relative to the anchor, with the label's direction already
        // taken into account, so adding the anchor's place is all that is left.
        const PixelBox box =
            TextExtent(label.anchor, label.upwards, TextWidth(label.text, label.fontSize), label.fontSize);
        Add(label.x + box.left, label.y + box.top, label.x + box.right, label.y + box.bottom);
    }
    // Keeps the box in step with a Canvas that was shifted after the labels were measured. It
    // means nothing while `any` is false.
    void Shift(double right, double down) {
        minX += right;
        maxX += right;
        minY += down;
        maxY += down;
    }

private:
    void Add(double x1, double y1, double x2, double y2) {
        // One edge that is not finite drops the whole box, since it would spoil the picture's
        // width or height.
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
        // The first box replaces the zeros instead of being merged with them. Merged, a lone label
        // from 120 to 180 would get a minX of 0 and push the drawing aside for nothing.
        if (!any) {
            minX = x1, minY = y1, maxX = x2, maxY = y2;
            any = true;
            return;
        }
        minX = std::min(minX, x1);
        minY = std::min(minY, y1);
        maxX = std::max(maxX, x2);
        maxY = std::max(maxY, y2);
    }
};

// Covers the labels this writer adds itself. Figures have none, and the loaded drawing's own texts
// are not measured, so they never move the drawing or the legend.
LabelBox DrawingLabels(const Canvas& canvas, const DrawingScene& scene) {
    LabelBox box;
    for (const ScenePlaced& placed : scene.placed) box.Include(PlacedLabel(canvas, placed));
    for (const SceneDimension& dimension : scene.dimensions) box.Include(DimensionLabel(canvas, dimension));
    for (const ScenePoint& origin : scene.origins) box.Include(OriginLabel(canvas, origin));
    return box;
}

// Used by LegendWidth for measuring and by SceneSvg for writing, so a change of wording also
// changes the room kept for it.
std::string LayerLegendText(const SceneLayer& use) {
    return "layer " + std::to_string(use.layer) + ": " + std::to_string(use.dimensions) + " dimension(s), " +
           std::to_string(use.figures) + " figure(s)";
}

constexpr char kNothingDrawn[] = "no dimensions or figures";
constexpr char kSketchLegend[] = "drawing: sketch lines and circles";
constexpr char kPlacedLegend[] = "dimension placed beforehand";
constexpr char kFigureLegend[] = "figure";

// The legend's line for the loaded drawing.
std::string DrawingLegend(const DrawingScene& scene) {
    // Left unescaped, because LegendWidth measures it as it is seen: an ampersand is one character
    // wide, though the file holds it as five.
    return "drawing " + scene.drawingName + ": its own layers and colours";
}

// How wide the legend is: its texts and room after them.
double LegendWidth(const DrawingScene& scene) {
    // Size 13 and bold, as SceneSvg writes the heading. The 18 added to the other texts is where
    // they start, to the right of the colour box or sample line.
    double widest = TextWidth("Layers", 13, true);
    if (!scene.drawingName.empty())
        widest = std::max(widest, 18 + TextWidth(DrawingLegend(scene), kFontSize));
    for (const SceneLayer& use : scene.layers)
        widest = std::max(widest, 18 + TextWidth(LayerLegendText(use), kFontSize));
    if (scene.layers.empty()) widest = std::max(widest, TextWidth(kNothingDrawn, kFontSize));
    for (const char* text : {kSketchLegend, kPlacedLegend, kFigureLegend})
        widest = std::max(widest, 18 + TextWidth(text, kFontSize));
    // A widest text of 250 gives 258; one of 200 gives 208, which is less than the minimum, so the
    // legend stays at 230.
    return std::max(kLegendWidth, widest + kLabelRoom);
}

// Two points (a straight leader) as one line, more (a jogged leader, a curve) as a polyline.
std::string PolylineSvg(const Canvas& canvas, const std::vector<ScenePoint>& leader,
                        const std::string& stroke) {
    if (leader.size() == 2)
        return Line(canvas.X(leader[0].x), canvas.Y(leader[0].y), canvas.X(leader[1].x),
                    canvas.Y(leader[1].y), stroke);
    // The points are x,y pairs parted by blanks. The polyline says fill "none" itself, since SVG
    // would otherwise fill the area between its ends with black.
    std::string points;
    for (const ScenePoint& point : leader)
        points += (points.empty() ? "" : " ") + N(canvas.X(point.x)) + "," + N(canvas.Y(point.y));
    return "<polyline points=\"" + points + "\" fill=\"none\" " + stroke + "/>\n";
}

std::string Stroke(const char* colour, double width) {
    return std::string("stroke=\"") + colour + "\" stroke-width=\"" + N(width) + "\"";
}

std::string Dashes(double dash, double gap) { return "stroke-dasharray=\"" + N(dash) + " " + N(gap) + "\""; }

// A stroke of a mark around a point's pixel.
std::string MarkLine(double x, double y, const PixelStroke& mark, const std::string& stroke) {
    // The mark's offsets are pixels and are added after the mapping, so a mark keeps its size
    // whatever the scale.
    return Line(x + mark.from.dx, y + mark.from.dy, x + mark.to.dx, y + mark.to.dy, stroke);
}

// Writes a group with the dot at the measured point, the line to the label and the value. The
// group's id carries the element's number, so one dimension can be found in the file.
std::string DimensionSvg(const Canvas& canvas, const SceneDimension& dimension) {
    const char* colour = LayerColour(dimension.paletteSlot, dimension.drawingColour);
    const double mx = dimension.measured.x;
    const double my = dimension.measured.y;
    const std::string stroke = Stroke(colour, kDimensionLineWidth);
    std::string out = "<g class=\"dimension\" id=\"element-" + std::to_string(dimension.elementId) + "\">\n";
    out += "<circle cx=\"" + N(canvas.X(mx)) + "\" cy=\"" + N(canvas.Y(my)) + "\" r=\"" +
           N(kMeasuredDotRadius) + "\" fill=\"" + colour + "\"/>\n";
    // A tick is given for a dimension drawn with a leader: the leader then runs in full and the
    // tick crosses it where the label stands. Without one, a dotted straight line from the origin
    // to the measured point takes its place.
    if (const std::optional<PixelStroke> tick = DimensionTick(dimension)) {
        out += PolylineSvg(canvas, dimension.leader, stroke);
        out += MarkLine(canvas.X(dimension.labelAt.x), canvas.Y(dimension.labelAt.y), *tick, stroke);
    } else {
        out += Line(canvas.X(dimension.origin.x), canvas.Y(dimension.origin.y), canvas.X(mx), canvas.Y(my),
                    stroke + " " + Dashes(kDotted, kDotted));
    }
    const Label label = DimensionLabel(canvas, dimension);
    std::string attributes = std::string("fill=\"") + colour + "\" font-size=\"" + N(label.fontSize) + "\"";
    // Another angle's label runs right, as a text does unless told.
    if (dimension.axis != DimensionAxis::Other)
        attributes += std::string(" text-anchor=\"") + AnchorName(label.anchor) + "\"";
    // Turned about the label's own anchor; without the centre, SVG would turn it about the
    // picture's corner and carry it away. Minus 90 is anticlockwise in SVG, so the text reads
    // upwards.
    if (label.upwards) attributes += " transform=\"rotate(-90 " + N(label.x) + " " + N(label.y) + ")\"";
    out += Text(label.x, label.y, label.text, attributes);
    return out + "</g>\n";
}

std::string SketchStroke() { return Stroke(kSketchColour.rgb, kSketchLineWidth); }

// Writes neither stroke nor fill: both come from the sketch group that SceneSvg opens around these
// elements.
std::string SketchSvg(const Canvas& canvas, const Sketch& sketch) {
    if (sketch.kind == Sketch::Kind::Circle) {
        return "<circle cx=\"" + N(canvas.X(sketch.x1)) + "\" cy=\"" + N(canvas.Y(sketch.y1)) + "\" r=\"" +
               N(canvas.Length(sketch.radius)) + "\"/>\n";
    }
    return Line(canvas.X(sketch.x1), canvas.Y(sketch.y1), canvas.X(sketch.x2), canvas.Y(sketch.y2), "");
}

// A text of the drawing as XML character data.
std::string Escaped(const std::string& text) {
    // For text between tags, not for attribute values: double quotes are left alone. "A<B" becomes
    // "A&lt;B".
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            // Tab, line feed and carriage return turn into blanks too. The cast is needed where
            // char is signed: a UTF-8 byte from 0x80 up would be negative there, compare as less
            // than 0x20 and be lost.
            default:
                // XML 1.0 takes no control characters but tab, line feed and carriage return.
                out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return out;
}

// A filled area of the loaded drawing: its loops as one path, filled by the even-odd rule.
std::string DrawingFillSvg(const Canvas& canvas, const SceneDrawingEntity& entity) {
    // Each loop starts with M and is closed by Z, all in one path, because the even-odd rule works
    // within a path. A square inside a square thus leaves a hole: a ray from its middle crosses
    // two edges, an even number.
    std::string d;
    for (const std::vector<ScenePoint>& loop : entity.fill) {
        for (size_t i = 0; i < loop.size(); ++i)
            d += (d.empty() ? "" : " ") + std::string(i == 0 ? "M" : "L") + N(canvas.X(loop[i].x)) + " " +
                 N(canvas.Y(loop[i].y));
        d += " Z";
    }
    return "<path d=\"" + d + "\" fill=\"" + ColourIndexRgb(entity.colour) +
           "\" fill-rule=\"evenodd\" stroke=\"none\"/>\n";
}

// An entity of the loaded drawing, in its own colour, inside a group that draws no fill.
struct DrawingEntitySvg {
    // Both are references, so the visitor must not outlive them; SceneSvg makes one for a single
    // std::visit call. That call needs an operator() for every type the shape can hold.
    const Canvas& canvas;
    const SceneDrawingEntity& entity;

    // Hides the function of the same name outside the struct. It gives no width, because the
    // drawing's group sets one for all its entities.
    std::string Stroke() const { return std::string("stroke=\"") + ColourIndexRgb(entity.colour) + "\""; }
    std::string operator()(const dxfreader::Line& line) const {
        return Line(canvas.X(line.from.x), canvas.Y(line.from.y), canvas.X(line.to.x), canvas.Y(line.to.y),
                    Stroke());
    }
    std::string operator()(const dxfreader::Circle& circle) const {
        return "<circle cx=\"" + N(canvas.X(circle.centre.x)) + "\" cy=\"" + N(canvas.Y(circle.centre.y)) +
               "\" r=\"" + N(canvas.Length(circle.radius)) + "\" " + Stroke() + "/>\n";
    }
    // Arcs, ellipses and polylines are drawn from entity.path, the points the scene already holds
    // for them, so their own parameters are not used here.
    std::string operator()(const dxfreader::Arc&) const { return PolylineSvg(canvas, entity.path, Stroke()); }
    std::string operator()(const dxfreader::Ellipse&) const {
        return PolylineSvg(canvas, entity.path, Stroke());
    }
    std::string operator()(const dxfreader::Polyline&) const {
        return PolylineSvg(canvas, entity.path, Stroke());
    }
    // A dot of fixed pixel size that does not grow with the scale. It names its own fill, since
    // the group around it says none.
    std::string operator()(const dxfreader::PointMark& point) const {
        return "<circle cx=\"" + N(canvas.X(point.at.x)) + "\" cy=\"" + N(canvas.Y(point.at.y)) + "\" r=\"" +
               N(kPointMarkRadius) + "\" fill=\"" + ColourIndexRgb(entity.colour) + "\"/>\n";
    }
    // Each line of a text of several lines a text of its own; a text of one line is
    // written even when it is empty.
    std::string operator()(const dxfreader::Text& text) const {
        const std::vector<TextLine> lines = TextLinesOf(text);
        std::string out;
        for (const TextLine& line : lines) {
            // An empty line can be left out without moving the others, because each line carries
            // its own place.
            if (line.text.empty() && lines.size() > 1) continue;
            const double x = canvas.X(line.at.x);
            const double y = canvas.Y(line.at.y);
            // The height is scaled like a length, so the drawing's texts grow and shrink with it,
            // unlike the labels this writer adds.
            std::string attributes = "font-size=\"" + N(canvas.Length(text.height)) + "\" fill=\"" +
                                     ColourIndexRgb(entity.colour) + "\"";
            // The sign is turned round because the picture's y runs downwards, where a positive
            // SVG angle is clockwise: 30 degrees in the drawing becomes rotate(-30). Each line
            // turns about its own start, so a text of several lines relies on TextLinesOf for
            // where those starts lie.
            if (text.rotationDegrees != 0.0)
                attributes +=
                    " transform=\"rotate(" + N(-text.rotationDegrees) + " " + N(x) + " " + N(y) + ")\"";
            out += Text(x, y, Escaped(line.text), attributes);
        }
        return out;
    }
};

std::string PlacedDashes() { return Dashes(kPlacedDash, kPlacedGap); }

// Writes a dashed line between the two reference points, an open circle at each, and the element's
// number at the middle. The circles have a fixed pixel radius and an undashed stroke.
std::string PlacedSvg(const Canvas& canvas, const ScenePlaced& placed) {
    const std::string light = Stroke(kPlacedColour.rgb, kPlacedLineWidth) + " " + PlacedDashes();
    std::string out = "<g class=\"placed\" id=\"element-" + std::to_string(placed.elementId) + "\">\n";
    out += Line(canvas.X(placed.ref1.x), canvas.Y(placed.ref1.y), canvas.X(placed.ref2.x),
                canvas.Y(placed.ref2.y), light);
    for (const ScenePoint& point : {placed.ref1, placed.ref2}) {
        out += "<circle cx=\"" + N(canvas.X(point.x)) + "\" cy=\"" + N(canvas.Y(point.y)) + "\" r=\"" +
               N(kPlacedMarkRadius) + "\" fill=\"none\" stroke=\"" + kPlacedColour.rgb + "\"/>\n";
    }
    const Label label = PlacedLabel(canvas, placed);
    out += Text(label.x, label.y, label.text,
                std::string("fill=\"") + kPlacedIdColour + "\" font-size=\"" + N(label.fontSize) +
                    "\" text-anchor=\"" + AnchorName(label.anchor) + "\"");
    return out + "</g>\n";
}

std::string FigureSvg(const Canvas& canvas, const SceneFigure& figure) {
    const double x = canvas.X(figure.at.x);
    const double y = canvas.Y(figure.at.y);
    // Half the side is taken off so that the square is centred on the point; a side of 8 at x 100
    // would start at 96. Turning it by 45 degrees about that same point makes the diamond, in
    // pixels that do not depend on the scale.
    const double half = kFigureSide / 2;
    return "<rect class=\"figure\" id=\"element-" + std::to_string(figure.elementId) + "\" x=\"" +
           N(x - half) + "\" y=\"" + N(y - half) + "\" width=\"" + N(kFigureSide) + "\" height=\"" +
           N(kFigureSide) + "\" fill=\"none\" stroke=\"" +
           LayerColour(figure.paletteSlot, figure.drawingColour) + "\" stroke-width=\"" +
           N(kFigureLineWidth) + "\" transform=\"rotate(45 " + N(x) + " " + N(y) + ")\"/>\n";
}

// The circle and the arms of the cross share one stroke and are laid around the origin's pixel, so
// the mark stays the same size at any scale.
std::string OriginSvg(const Canvas& canvas, const ScenePoint& origin) {
    const double x = canvas.X(origin.x);
    const double y = canvas.Y(origin.y);
    const std::string stroke = Stroke(kOriginColour.rgb, kOriginLineWidth);
    const Label label = OriginLabel(canvas, origin);
    std::string out = "<g class=\"origin\">\n<circle cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" r=\"" +
                      N(kOriginRadius) + "\" fill=\"none\" " + stroke + "/>\n";
    for (const PixelStroke& arm : OriginCross()) out += MarkLine(x, y, arm, stroke);
    return out +
           Text(label.x, label.y, label.text,
                std::string("fill=\"") + kOriginColour.rgb + "\" font-size=\"" + N(label.fontSize) + "\"") +
           "</g>\n";
}

}  // namespace

// Builds the scene from the host's present state, so a later change in the host needs a new call.
std::string DrawingSvg(const SimHost& host) { return SceneSvg(BuildDrawingScene(host)); }

std::string SceneSvg(const DrawingScene& scene) {
    Canvas canvas(scene.bounds);
    // Labels near the picture's left or top edge move the drawing over; those on the
    // right move the legend, those at the bottom make the picture taller.
    LabelBox labels = DrawingLabels(canvas, scene);
    if (labels.any) {
        // A leftmost label edge at -22 gives a shift of 8 + 22 = 30: the drawing's left goes from
        // 50 to 80 and the label's edge lands on 8. An edge at 40 already has room, and the
        // maximum keeps the shift at 0 rather than pulling the drawing left.
        const double right = std::max(0.0, kLabelRoom - labels.minX);
        const double down = std::max(0.0, kLabelRoom - labels.minY);
        canvas.Shift(right, down);
        // The box must move with the canvas, as the legend's place and the picture's height are
        // worked out from it below.
        labels.Shift(right, down);
    }

    double legendX = canvas.Left() + canvas.Width() + 30;
    // The legend normally stands 30 to the right of the drawing. With the drawing's right edge at
    // 550 that is 580, but a label reaching 600 moves it to 612.
    if (labels.any) legendX = std::max(legendX, labels.maxX + kLabelRoom + 4);
    const double width = legendX + LegendWidth(scene);
    // The rows for sketches, placed dimensions and figures are always there, and a loaded drawing
    // adds a fourth. A row added to the legend below has to be counted here.
    const size_t legendRows = scene.layers.size() + (scene.drawingName.empty() ? 3 : 4);
    // Two layers and no loaded drawing make 5 rows and a height of 160, while the last text's
    // baseline lies 108 below the top, so the legend ends well inside the picture.
    const double legendHeight = 60.0 + 20.0 * static_cast<double>(legendRows);
    // The taller of drawing and legend decides, so a flat drawing does not cut the legend off.
    double height = std::max(canvas.Top() + kMargin + canvas.Height(), canvas.Top() + legendHeight);
    if (labels.any) height = std::max(height, labels.maxY + kLabelRoom);

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Rounded up so that a fraction of a pixel is not cut off: 812.3 becomes 813. The viewBox has
    // the same size, which makes one unit of the coordinates one pixel.
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(std::ceil(width)) + "\" height=\"" +
           N(std::ceil(height)) + "\" viewBox=\"0 0 " + N(std::ceil(width)) + " " + N(std::ceil(height)) +
           "\" font-family=\"sans-serif\">\n";
    svg += "<title>OrdinateMarker drawing</title>\n";
    // A white ground, as an SVG is transparent without one.
    svg += "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    // A light frame around the drawing's own area; labels may lie outside it.
    svg += "<rect x=\"" + N(canvas.Left()) + "\" y=\"" + N(canvas.Top()) + "\" width=\"" + N(canvas.Width()) +
           "\" height=\"" + N(canvas.Height()) + "\" fill=\"none\" stroke=\"#e0e0e0\"/>\n";

    // SVG paints in the order written, so from here on later elements cover earlier ones: the
    // loaded drawing lies at the bottom and the origin marks on top.
    if (!scene.drawing.empty()) {
        svg += "<g class=\"drawing\" fill=\"none\" stroke-width=\"0.8\">\n";
        for (const SceneDrawingEntity& entity : scene.drawing) {
            // The fill goes first so that the entity's own outline stays visible on it. An entity
            // may have both, one or neither.
            if (!entity.fill.empty()) svg += DrawingFillSvg(canvas, entity);
            if (entity.outlined) svg += std::visit(DrawingEntitySvg{canvas, entity}, entity.shape);
        }
        svg += "</g>\n";
    }
    if (!scene.sketches.empty()) {
        svg += "<g class=\"sketch\" fill=\"none\" " + SketchStroke() + ">\n";
        for (const Sketch& sketch : scene.sketches) svg += SketchSvg(canvas, sketch);
        svg += "</g>\n";
    }
    for (const ScenePlaced& placed : scene.placed) svg += PlacedSvg(canvas, placed);
    for (const SceneDimension& dimension : scene.dimensions) svg += DimensionSvg(canvas, dimension);
    for (const SceneFigure& figure : scene.figures) svg += FigureSvg(canvas, figure);
    for (const ScenePoint& origin : scene.origins) svg += OriginSvg(canvas, origin);

    svg += "<g class=\"legend\">\n";
    // The baseline of the legend's current row. Each row moves it down before writing, so the rows
    // follow one another without fixed places.
    double y = canvas.Top();
    svg += Text(legendX, y, "Layers", "font-size=\"13\" font-weight=\"bold\"");
    for (const SceneLayer& use : scene.layers) {
        y += 20;
        // The box starts 10 above the baseline and is 12 high, so it reaches 2 below it and looks
        // centred on the text.
        svg += "<rect x=\"" + N(legendX) + "\" y=\"" + N(y - 10) + "\" width=\"12\" height=\"12\" fill=\"" +
               LayerColour(use.paletteSlot, use.drawingColour) + "\"/>\n";
        svg += Text(legendX + 18, y, LayerLegendText(use), "font-size=\"11\"");
    }
    // Says that nothing is drawn instead of leaving the heading with no rows under it.
    if (scene.layers.empty()) {
        y += 20;
        svg += Text(legendX, y, kNothingDrawn, "font-size=\"11\" fill=\"#808080\"");
    }
    // A wider step than the 20 between rows, to set the fixed rows apart from the layers. They are
    // written even when the scene holds nothing of their kind.
    y += 28;
    // Raised by 4 from the baseline so that the sample runs level with the middle of the letters.
    svg += Line(legendX, y - 4, legendX + 12, y - 4, SketchStroke());
    svg += Text(legendX + 18, y, kSketchLegend, "font-size=\"11\"");
    y += 20;
    // Uses the same dashes as the placed dimensions themselves, so the sample follows when they
    // change.
    svg += Line(legendX, y - 4, legendX + 12, y - 4,
                std::string("stroke=\"") + kPlacedColour.rgb + "\" " + PlacedDashes());
    svg += Text(legendX + 18, y, kPlacedLegend, "font-size=\"11\"");
    y += 20;
    // An 8 by 8 square from legendX + 1 and y - 9 has its middle at legendX + 5 and y - 5, the
    // very point it is turned about, so the diamond stays in its row.
    svg += "<rect x=\"" + N(legendX + 1) + "\" y=\"" + N(y - 9) +
           "\" width=\"8\" height=\"8\" fill=\"none\" stroke=\"#000000\" transform=\"rotate(45 " +
           N(legendX + 5) + " " + N(y - 5) + ")\"/>\n";
    svg += Text(legendX + 18, y, kFigureLegend, "font-size=\"11\"");
    // The same test as in the row count above; the two must agree, or the height is worked out for
    // the wrong number of rows.
    if (!scene.drawingName.empty()) {
        y += 20;
        svg += Line(legendX, y - 4, legendX + 12, y - 4, "stroke=\"#000000\" stroke-width=\"0.8\"");
        svg += Text(legendX + 18, y, Escaped(DrawingLegend(scene)), "font-size=\"11\"");
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace simhost
