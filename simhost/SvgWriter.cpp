/*
 * Turns the host's drawing into one SVG document, returned as a string. DrawingSvg gets a scene
 * from BuildDrawingScene, fits a Canvas to its bounds and hands that canvas to one helper per kind
 * of element; each helper returns a piece of markup that is appended to the result. Canvas
 * converts drawing coordinates to picture coordinates, and the small offsets added after it
 * (ticks, gaps, marker sizes) therefore keep their size at every scale. Later pieces paint over
 * earlier ones, so the order of appending is the stacking order.
 */
#include "simhost/SvgWriter.h"

#include "simhost/DrawingScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace simhost {

std::string SvgNumber(double value, int decimals) { return FixedNumber(value, decimals); }

namespace {

// Largest size of the drawing area, padding included. One scale has to fit both, so often just one
// of them is reached.
constexpr double kDrawingWidth = 720.0;
constexpr double kDrawingHeight = 540.0;
constexpr double kMargin = 50.0;
constexpr double kLegendWidth = 230.0;

// Indexed by LayerPaletteIndex. If the palette size grows, add colours too: a slot without an
// initializer is a null pointer.
const char* const kLayerColours[kLayerPaletteSize] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                                      "#ff7f0e", "#17becf", "#8c564b", "#e377c2"};

const char* LayerColour(int layer) { return kLayerColours[LayerPaletteIndex(layer)]; }

// Maps drawing coordinates into the picture with one scale for both axes, so circles stay round
// and angles are kept. It does not change after construction.
class Canvas {
public:
    explicit Canvas(const SceneBounds& bounds) {
        if (bounds.any) {
            minX_ = bounds.minX;
            maxX_ = bounds.maxX;
            minY_ = bounds.minY;
            maxY_ = bounds.maxY;
        } else {
            // An empty drawing still needs an extent to divide by. The 100 by 100 square is padded
            // to 116 by 116, which gives a scale of 540 / 116, about 4.66.
            minX_ = minY_ = 0.0;
            maxX_ = maxY_ = 100.0;
        }
        // The minimum of 1 keeps the extent above zero for a single point or a straight row. A
        // lone point gets an extent of 2 by 2 and a scale of min(360, 270) = 270.
        const double padX = std::max((maxX_ - minX_) * 0.08, 1.0);
        const double padY = std::max((maxY_ - minY_) * 0.08, 1.0);
        minX_ -= padX;
        maxX_ += padX;
        minY_ -= padY;
        maxY_ += padY;
        // The smaller ratio makes both directions fit. Bounds of 100 by 50 are padded to 116 by
        // 58; the ratios are about 6.21 and 9.31, so 6.21 is taken and the area becomes 720 by
        // 360.
        scale_ = std::min(kDrawingWidth / (maxX_ - minX_), kDrawingHeight / (maxY_ - minY_));
        if (!std::isfinite(scale_) || scale_ <= 0.0) scale_ = 1.0;
    }

    double X(double x) const { return kMargin + (Clamp(x) - minX_) * scale_; }
    // The picture's y grows downwards; the drawing's upwards.
    double Y(double y) const { return kMargin + (maxY_ - Clamp(y)) * scale_; }
    // A length is scaled but not shifted, unlike a coordinate.
    double Length(double length) const { return Clamp(length) * scale_; }
    double Width() const { return (maxX_ - minX_) * scale_; }
    double Height() const { return (maxY_ - minY_) * scale_; }

private:
    // Replaces infinity and NaN by 0 in drawing units, since neither is a number SVG can read.
    // Finite values outside the bounds pass unchanged.
    static double Clamp(double value) { return std::isfinite(value) ? value : 0.0; }

    double minX_ = 0.0, maxX_ = 0.0, minY_ = 0.0, maxY_ = 0.0;
    double scale_ = 1.0;
};

std::string N(double value) { return SvgNumber(value, 2); }

std::string Line(double x1, double y1, double x2, double y2, const std::string& attributes) {
    return "<line x1=\"" + N(x1) + "\" y1=\"" + N(y1) + "\" x2=\"" + N(x2) + "\" y2=\"" + N(y2) + "\" " +
           attributes + "/>\n";
}

// The text and the attributes go in as they are, so both must already be valid XML.
std::string Text(double x, double y, const std::string& text, const std::string& attributes) {
    return "<text x=\"" + N(x) + "\" y=\"" + N(y) + "\" " + attributes + ">" + text + "</text>\n";
}

// For the X and Y axes, draws a dot at the measured point, a line to the row's end, a tick across
// that end and the value beyond it.
std::string DimensionSvg(const Canvas& canvas, const SceneDimension& dimension) {
    const char* colour = LayerColour(dimension.layer);
    const double mx = dimension.measured.x;
    const double my = dimension.measured.y;
    const double ex = dimension.rowEnd.x;
    const double ey = dimension.rowEnd.y;
    const std::string stroke = std::string("stroke=\"") + colour + "\" stroke-width=\"1.2\"";
    std::string out = "<g class=\"dimension\" id=\"element-" + std::to_string(dimension.elementId) + "\">\n";
    out += "<circle cx=\"" + N(canvas.X(mx)) + "\" cy=\"" + N(canvas.Y(my)) + "\" r=\"2.5\" fill=\"" +
           colour + "\"/>\n";
    const std::string fill = std::string("fill=\"") + colour + "\" font-size=\"11\"";
    if (dimension.axis == DimensionAxis::X) {
        out += Line(canvas.X(mx), canvas.Y(my), canvas.X(ex), canvas.Y(ey), stroke);
        out += Line(canvas.X(ex) - 4, canvas.Y(ey), canvas.X(ex) + 4, canvas.Y(ey), stroke);
        // Rotated by -90 degrees, the text reads upwards. Above the row's end it starts 6 units
        // higher and runs away from the line; below, it is anchored at its end 6 units lower, so
        // it again stays clear. With the end at 100, the anchor is at 94 or 106.
        const bool rowAbove = dimension.labelRunsPositive;
        const double ty = canvas.Y(ey) + (rowAbove ? -6 : 6);
        out += Text(canvas.X(ex) + 4, ty, dimension.valueText,
                    fill + " text-anchor=\"" + (rowAbove ? "start" : "end") + "\" transform=\"rotate(-90 " +
                        N(canvas.X(ex) + 4) + " " + N(ty) + ")\"");
    } else if (dimension.axis == DimensionAxis::Y) {
        out += Line(canvas.X(mx), canvas.Y(my), canvas.X(ex), canvas.Y(ey), stroke);
        out += Line(canvas.X(ex), canvas.Y(ey) - 4, canvas.X(ex), canvas.Y(ey) + 4, stroke);
        // The same idea sideways: the anchor side and the sign of the gap must change together, or
        // the label would run back over its line. The 4 added to y lowers the baseline, so that
        // the glyphs sit about level with the line.
        const bool rowLeft = !dimension.labelRunsPositive;
        out += Text(canvas.X(ex) + (rowLeft ? -6 : 6), canvas.Y(ey) + 4, dimension.valueText,
                    fill + " text-anchor=\"" + (rowLeft ? "end" : "start") + "\"");
    } else {
        // With neither axis there is no row end to use: a dashed line joins the origin to the
        // measured point, and the value stands beside that point.
        out += Line(canvas.X(dimension.origin.x), canvas.Y(dimension.origin.y), canvas.X(mx), canvas.Y(my),
                    stroke + " stroke-dasharray=\"2 2\"");
        out += Text(canvas.X(mx) + 6, canvas.Y(my) - 6, dimension.valueText, fill);
    }
    return out + "</g>\n";
}

// Thin and grey, so that the command's dimensions stand out on top of it.
constexpr char kSketchStroke[] = "stroke=\"#999999\" stroke-width=\"0.8\"";

// Sets no colours of its own; the sketch group that DrawingSvg opens supplies stroke and fill. For
// a circle, x1 and y1 are the centre.
std::string SketchSvg(const Canvas& canvas, const Sketch& sketch) {
    if (sketch.kind == Sketch::Kind::Circle) {
        return "<circle cx=\"" + N(canvas.X(sketch.x1)) + "\" cy=\"" + N(canvas.Y(sketch.y1)) + "\" r=\"" +
               N(canvas.Length(sketch.radius)) + "\"/>\n";
    }
    return Line(canvas.X(sketch.x1), canvas.Y(sketch.y1), canvas.X(sketch.x2), canvas.Y(sketch.y2), "");
}

std::string PlacedSvg(const Canvas& canvas, const ScenePlaced& placed) {
    const std::string light = "stroke=\"#b0b0b0\" stroke-width=\"1\" stroke-dasharray=\"5 3\"";
    std::string out = "<g class=\"placed\" id=\"element-" + std::to_string(placed.elementId) + "\">\n";
    out += Line(canvas.X(placed.ref1.x), canvas.Y(placed.ref1.y), canvas.X(placed.ref2.x),
                canvas.Y(placed.ref2.y), light);
    for (const ScenePoint& point : {placed.ref1, placed.ref2}) {
        out += "<circle cx=\"" + N(canvas.X(point.x)) + "\" cy=\"" + N(canvas.Y(point.y)) +
               "\" r=\"3\" fill=\"none\" stroke=\"#b0b0b0\"/>\n";
    }
    // The element id stands 5 units above the middle of the line, averaged in picture coordinates.
    out += Text((canvas.X(placed.ref1.x) + canvas.X(placed.ref2.x)) / 2,
                (canvas.Y(placed.ref1.y) + canvas.Y(placed.ref2.y)) / 2 - 5, std::to_string(placed.elementId),
                "fill=\"#a0a0a0\" font-size=\"10\" text-anchor=\"middle\"");
    return out + "</g>\n";
}

std::string FigureSvg(const Canvas& canvas, const SceneFigure& figure) {
    const double x = canvas.X(figure.at.x);
    const double y = canvas.Y(figure.at.y);
    // A 10 by 10 square turned 45 degrees into a diamond. The rotation is about the square's own
    // centre (x, y); about another point it would move the marker away from the figure's place.
    return "<rect class=\"figure\" id=\"element-" + std::to_string(figure.elementId) + "\" x=\"" + N(x - 5) +
           "\" y=\"" + N(y - 5) + "\" width=\"10\" height=\"10\" fill=\"none\" stroke=\"" +
           LayerColour(figure.layer) + "\" stroke-width=\"1.5\" transform=\"rotate(45 " + N(x) + " " + N(y) +
           ")\"/>\n";
}

// The cross reaches 10 units each way, beyond the circle's radius of 6, so it shows outside the
// ring.
std::string OriginSvg(const Canvas& canvas, const ScenePoint& origin) {
    const double x = canvas.X(origin.x);
    const double y = canvas.Y(origin.y);
    const std::string stroke = "stroke=\"#000000\" stroke-width=\"1.2\"";
    return "<g class=\"origin\">\n<circle cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" r=\"6\" fill=\"none\" " +
           stroke + "/>\n" + Line(x - 10, y, x + 10, y, stroke) + Line(x, y - 10, x, y + 10, stroke) +
           Text(x + 8, y + 16, "origin", "fill=\"#000000\" font-size=\"11\"") + "</g>\n";
}

}  // namespace

std::string DrawingSvg(const SimHost& host) {
    const DrawingScene scene = BuildDrawingScene(host);
    const Canvas canvas(scene.bounds);

    // The legend stands right of the drawing area, so its position follows the fitted width. For
    // an empty drawing that is 50 + 540 + 30 = 620, and the picture is 850 wide.
    const double legendX = kMargin + canvas.Width() + 30;
    const double width = legendX + kLegendWidth;
    // Three rows are reserved for the fixed entries below the layers; raise that number when
    // adding another. With two layers this gives 160, so the height is at least 210, while the
    // last baseline is at 158.
    const double legendHeight = 60.0 + 20.0 * static_cast<double>(scene.layers.size() + 3);
    const double height = std::max(kMargin * 2 + canvas.Height(), legendHeight + kMargin);

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Rounded up so that no fraction of a unit is cut off. Size and viewBox use the same values,
    // which makes one picture unit one pixel at natural size.
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(std::ceil(width)) + "\" height=\"" +
           N(std::ceil(height)) + "\" viewBox=\"0 0 " + N(std::ceil(width)) + " " + N(std::ceil(height)) +
           "\" font-family=\"sans-serif\">\n";
    svg += "<title>OrdinateMarker drawing</title>\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += "<rect x=\"" + N(kMargin) + "\" y=\"" + N(kMargin) + "\" width=\"" + N(canvas.Width()) +
           "\" height=\"" + N(canvas.Height()) + "\" fill=\"none\" stroke=\"#e0e0e0\"/>\n";

    if (!scene.sketches.empty()) {
        svg += std::string("<g class=\"sketch\" fill=\"none\" ") + kSketchStroke + ">\n";
        for (const Sketch& sketch : scene.sketches) svg += SketchSvg(canvas, sketch);
        svg += "</g>\n";
    }
    for (const ScenePlaced& placed : scene.placed) svg += PlacedSvg(canvas, placed);
    for (const SceneDimension& dimension : scene.dimensions) svg += DimensionSvg(canvas, dimension);
    for (const SceneFigure& figure : scene.figures) svg += FigureSvg(canvas, figure);
    for (const ScenePoint& origin : scene.origins) svg += OriginSvg(canvas, origin);

    svg += "<g class=\"legend\">\n";
    // The baseline of the current legend row; each row advances it before drawing, and swatches
    // are placed relative to it.
    double y = kMargin;
    svg += Text(legendX, y, "Layers", "font-size=\"13\" font-weight=\"bold\"");
    for (const SceneLayer& use : scene.layers) {
        y += 20;
        svg += "<rect x=\"" + N(legendX) + "\" y=\"" + N(y - 10) + "\" width=\"12\" height=\"12\" fill=\"" +
               LayerColour(use.layer) + "\"/>\n";
        svg += Text(legendX + 18, y,
                    "layer " + std::to_string(use.layer) + ": " + std::to_string(use.dimensions) +
                        " dimension(s), " + std::to_string(use.figures) + " figure(s)",
                    "font-size=\"11\"");
    }
    if (scene.layers.empty()) {
        y += 20;
        svg += Text(legendX, y, "no dimensions or figures", "font-size=\"11\" fill=\"#808080\"");
    }
    y += 28;
    svg += Line(legendX, y - 4, legendX + 12, y - 4, kSketchStroke);
    svg += Text(legendX + 18, y, "drawing: sketch lines and circles", "font-size=\"11\"");
    y += 20;
    svg += Line(legendX, y - 4, legendX + 12, y - 4, "stroke=\"#b0b0b0\" stroke-dasharray=\"5 3\"");
    svg += Text(legendX + 18, y, "dimension placed beforehand", "font-size=\"11\"");
    y += 20;
    // The figure marker in small: the square's centre is (legendX + 5, y - 5), the same point that
    // it is rotated about.
    svg += "<rect x=\"" + N(legendX + 1) + "\" y=\"" + N(y - 9) +
           "\" width=\"8\" height=\"8\" fill=\"none\" stroke=\"#000000\" transform=\"rotate(45 " +
           N(legendX + 5) + " " + N(y - 5) + ")\"/>\n";
    svg += Text(legendX + 18, y, "figure", "font-size=\"11\"");
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace simhost
