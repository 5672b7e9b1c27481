#include "simhost/SvgWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace simhost {

std::string SvgNumber(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    char buffer[400];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

namespace {

constexpr double kDrawingWidth = 720.0;
constexpr double kDrawingHeight = 540.0;
constexpr double kMargin = 50.0;
constexpr double kLegendWidth = 230.0;

const char* const kLayerColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                     "#ff7f0e", "#17becf", "#8c564b", "#e377c2"};

const char* LayerColour(int layer) {
    const int count = static_cast<int>(sizeof kLayerColours / sizeof kLayerColours[0]);
    return kLayerColours[((layer % count) + count) % count];
}

bool IsXDimension(const AdditionPointRecord& record) { return record.angle == 0.0; }
bool IsYDimension(const AdditionPointRecord& record) { return record.angle == 90.0; }

// Where a dimension's leader ends: on its row.
std::pair<double, double> RowEnd(const AdditionPointRecord& record) {
    const AdditionPointBlock& origin = record.originPoint;
    const AdditionPointBlock& measured = record.measuredPoint;
    if (IsXDimension(record)) return {measured.x, origin.y + record.placementOffset};
    if (IsYDimension(record)) return {origin.x - record.placementOffset, measured.y};
    return {origin.x, origin.y};
}

class Canvas {
public:
    void Include(double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        minX_ = std::min(minX_, x);
        maxX_ = std::max(maxX_, x);
        minY_ = std::min(minY_, y);
        maxY_ = std::max(maxY_, y);
        any_ = true;
    }

    void Fit() {
        if (!any_) {
            minX_ = minY_ = 0.0;
            maxX_ = maxY_ = 100.0;
        }
        const double padX = std::max((maxX_ - minX_) * 0.08, 1.0);
        const double padY = std::max((maxY_ - minY_) * 0.08, 1.0);
        minX_ -= padX;
        maxX_ += padX;
        minY_ -= padY;
        maxY_ += padY;
        scale_ = std::min(kDrawingWidth / (maxX_ - minX_), kDrawingHeight / (maxY_ - minY_));
        if (!std::isfinite(scale_) || scale_ <= 0.0) scale_ = 1.0;
    }

    double X(double x) const { return kMargin + (Clamp(x) - minX_) * scale_; }
    // The picture's y grows downwards; the drawing's upwards.
    double Y(double y) const { return kMargin + (maxY_ - Clamp(y)) * scale_; }
    double Length(double length) const { return Clamp(length) * scale_; }
    double Width() const { return (maxX_ - minX_) * scale_; }
    double Height() const { return (maxY_ - minY_) * scale_; }

private:
    static double Clamp(double value) { return std::isfinite(value) ? value : 0.0; }

    double minX_ = HUGE_VAL, maxX_ = -HUGE_VAL, minY_ = HUGE_VAL, maxY_ = -HUGE_VAL;
    double scale_ = 1.0;
    bool any_ = false;
};

std::string N(double value) { return SvgNumber(value, 2); }

std::string Line(double x1, double y1, double x2, double y2, const std::string& attributes) {
    return "<line x1=\"" + N(x1) + "\" y1=\"" + N(y1) + "\" x2=\"" + N(x2) + "\" y2=\"" + N(y2) + "\" " +
           attributes + "/>\n";
}

std::string Text(double x, double y, const std::string& text, const std::string& attributes) {
    return "<text x=\"" + N(x) + "\" y=\"" + N(y) + "\" " + attributes + ">" + text + "</text>\n";
}

struct LayerUse {
    int dimensions = 0;
    int figures = 0;
};

int LayerOf(const SimHost& host, int segment) {
    const Segment* found = host.FindSegment(segment);
    return found != nullptr ? found->layer : 0;
}

std::string DimensionSvg(const Canvas& canvas, const OrdinateDimension& dimension, const char* colour) {
    const AdditionPointRecord& record = dimension.record;
    const double mx = record.measuredPoint.x;
    const double my = record.measuredPoint.y;
    const auto [ex, ey] = RowEnd(record);
    const std::string stroke = std::string("stroke=\"") + colour + "\" stroke-width=\"1.2\"";
    std::string out = "<g class=\"dimension\" id=\"element-" + std::to_string(dimension.elementId) + "\">\n";
    out += "<circle cx=\"" + N(canvas.X(mx)) + "\" cy=\"" + N(canvas.Y(my)) + "\" r=\"2.5\" fill=\"" +
           colour + "\"/>\n";
    const std::string fill = std::string("fill=\"") + colour + "\" font-size=\"11\"";
    if (IsXDimension(record)) {
        const double value = mx - record.originPoint.x;
        out += Line(canvas.X(mx), canvas.Y(my), canvas.X(ex), canvas.Y(ey), stroke);
        out += Line(canvas.X(ex) - 4, canvas.Y(ey), canvas.X(ex) + 4, canvas.Y(ey), stroke);
        const bool rowAbove = ey >= my;
        const double ty = canvas.Y(ey) + (rowAbove ? -6 : 6);
        out += Text(canvas.X(ex) + 4, ty, SvgNumber(value, 3),
                    fill + " text-anchor=\"" + (rowAbove ? "start" : "end") + "\" transform=\"rotate(-90 " +
                        N(canvas.X(ex) + 4) + " " + N(ty) + ")\"");
    } else if (IsYDimension(record)) {
        const double value = my - record.originPoint.y;
        out += Line(canvas.X(mx), canvas.Y(my), canvas.X(ex), canvas.Y(ey), stroke);
        out += Line(canvas.X(ex), canvas.Y(ey) - 4, canvas.X(ex), canvas.Y(ey) + 4, stroke);
        const bool rowLeft = ex <= mx;
        out += Text(canvas.X(ex) + (rowLeft ? -6 : 6), canvas.Y(ey) + 4, SvgNumber(value, 3),
                    fill + " text-anchor=\"" + (rowLeft ? "end" : "start") + "\"");
    } else {
        out += Line(canvas.X(record.originPoint.x), canvas.Y(record.originPoint.y), canvas.X(mx),
                    canvas.Y(my), stroke + " stroke-dasharray=\"2 2\"");
        out += Text(canvas.X(mx) + 6, canvas.Y(my) - 6, "angle " + SvgNumber(record.angle, 3), fill);
    }
    return out + "</g>\n";
}

// Thin and grey, so that the command's dimensions stand out on top of it.
constexpr char kSketchStroke[] = "stroke=\"#999999\" stroke-width=\"0.8\"";

std::string SketchSvg(const Canvas& canvas, const Sketch& sketch) {
    if (sketch.kind == Sketch::Kind::Circle) {
        return "<circle cx=\"" + N(canvas.X(sketch.x1)) + "\" cy=\"" + N(canvas.Y(sketch.y1)) + "\" r=\"" +
               N(canvas.Length(sketch.radius)) + "\"/>\n";
    }
    return Line(canvas.X(sketch.x1), canvas.Y(sketch.y1), canvas.X(sketch.x2), canvas.Y(sketch.y2), "");
}

std::string PlacedSvg(const Canvas& canvas, const PlacedDimension& placed) {
    const DimensionRecord& record = placed.record;
    const std::string light = "stroke=\"#b0b0b0\" stroke-width=\"1\" stroke-dasharray=\"5 3\"";
    std::string out = "<g class=\"placed\" id=\"element-" + std::to_string(placed.elementId) + "\">\n";
    out += Line(canvas.X(record.ref1X), canvas.Y(record.ref1Y), canvas.X(record.ref2X),
                canvas.Y(record.ref2Y), light);
    for (const auto& [x, y] :
         {std::pair{record.ref1X, record.ref1Y}, std::pair{record.ref2X, record.ref2Y}}) {
        out += "<circle cx=\"" + N(canvas.X(x)) + "\" cy=\"" + N(canvas.Y(y)) +
               "\" r=\"3\" fill=\"none\" stroke=\"#b0b0b0\"/>\n";
    }
    out += Text((canvas.X(record.ref1X) + canvas.X(record.ref2X)) / 2,
                (canvas.Y(record.ref1Y) + canvas.Y(record.ref2Y)) / 2 - 5, std::to_string(placed.elementId),
                "fill=\"#a0a0a0\" font-size=\"10\" text-anchor=\"middle\"");
    return out + "</g>\n";
}

std::string FigureSvg(const Canvas& canvas, const Figure& figure, const char* colour) {
    const double x = canvas.X(figure.record.x);
    const double y = canvas.Y(figure.record.y);
    return "<rect class=\"figure\" id=\"element-" + std::to_string(figure.elementId) + "\" x=\"" + N(x - 5) +
           "\" y=\"" + N(y - 5) + "\" width=\"10\" height=\"10\" fill=\"none\" stroke=\"" + colour +
           "\" stroke-width=\"1.5\" transform=\"rotate(45 " + N(x) + " " + N(y) + ")\"/>\n";
}

std::string OriginSvg(const Canvas& canvas, double ox, double oy) {
    const double x = canvas.X(ox);
    const double y = canvas.Y(oy);
    const std::string stroke = "stroke=\"#000000\" stroke-width=\"1.2\"";
    return "<g class=\"origin\">\n<circle cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" r=\"6\" fill=\"none\" " +
           stroke + "/>\n" + Line(x - 10, y, x + 10, y, stroke) + Line(x, y - 10, x, y + 10, stroke) +
           Text(x + 8, y + 16, "origin", "fill=\"#000000\" font-size=\"11\"") + "</g>\n";
}

}  // namespace

std::string DrawingSvg(const SimHost& host) {
    Canvas canvas;
    for (const Sketch& sketch : host.Sketches()) {
        if (sketch.kind == Sketch::Kind::Circle) {
            canvas.Include(sketch.x1 - sketch.radius, sketch.y1 - sketch.radius);
            canvas.Include(sketch.x1 + sketch.radius, sketch.y1 + sketch.radius);
        } else {
            canvas.Include(sketch.x1, sketch.y1);
            canvas.Include(sketch.x2, sketch.y2);
        }
    }
    std::set<std::pair<double, double>> origins;
    std::map<int, LayerUse> layers;
    for (const OrdinateDimension& dimension : host.Dimensions()) {
        const AdditionPointRecord& record = dimension.record;
        canvas.Include(record.originPoint.x, record.originPoint.y);
        canvas.Include(record.measuredPoint.x, record.measuredPoint.y);
        const auto [ex, ey] = RowEnd(record);
        canvas.Include(ex, ey);
        if (std::isfinite(record.originPoint.x) && std::isfinite(record.originPoint.y))
            origins.insert({record.originPoint.x, record.originPoint.y});
        ++layers[LayerOf(host, dimension.segment)].dimensions;
    }
    for (const Figure& figure : host.Figures()) {
        canvas.Include(figure.record.x, figure.record.y);
        ++layers[LayerOf(host, figure.segment)].figures;
    }
    for (const PlacedDimension& placed : host.PlacedDimensions()) {
        canvas.Include(placed.record.ref1X, placed.record.ref1Y);
        canvas.Include(placed.record.ref2X, placed.record.ref2Y);
    }
    canvas.Fit();

    const double legendX = kMargin + canvas.Width() + 30;
    const double width = legendX + kLegendWidth;
    const double legendHeight = 60.0 + 20.0 * static_cast<double>(layers.size() + 3);
    const double height = std::max(kMargin * 2 + canvas.Height(), legendHeight + kMargin);

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(std::ceil(width)) + "\" height=\"" +
           N(std::ceil(height)) + "\" viewBox=\"0 0 " + N(std::ceil(width)) + " " + N(std::ceil(height)) +
           "\" font-family=\"sans-serif\">\n";
    svg += "<title>OrdinateMarker drawing</title>\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += "<rect x=\"" + N(kMargin) + "\" y=\"" + N(kMargin) + "\" width=\"" + N(canvas.Width()) +
           "\" height=\"" + N(canvas.Height()) + "\" fill=\"none\" stroke=\"#e0e0e0\"/>\n";

    if (!host.Sketches().empty()) {
        svg += std::string("<g class=\"sketch\" fill=\"none\" ") + kSketchStroke + ">\n";
        for (const Sketch& sketch : host.Sketches()) svg += SketchSvg(canvas, sketch);
        svg += "</g>\n";
    }
    for (const PlacedDimension& placed : host.PlacedDimensions()) svg += PlacedSvg(canvas, placed);
    for (const OrdinateDimension& dimension : host.Dimensions())
        svg += DimensionSvg(canvas, dimension, LayerColour(LayerOf(host, dimension.segment)));
    for (const Figure& figure : host.Figures())
        svg += FigureSvg(canvas, figure, LayerColour(LayerOf(host, figure.segment)));
    for (const auto& [x, y] : origins) svg += OriginSvg(canvas, x, y);

    svg += "<g class=\"legend\">\n";
    double y = kMargin;
    svg += Text(legendX, y, "Layers", "font-size=\"13\" font-weight=\"bold\"");
    for (const auto& [layer, use] : layers) {
        y += 20;
        svg += "<rect x=\"" + N(legendX) + "\" y=\"" + N(y - 10) + "\" width=\"12\" height=\"12\" fill=\"" +
               LayerColour(layer) + "\"/>\n";
        svg += Text(legendX + 18, y,
                    "layer " + std::to_string(layer) + ": " + std::to_string(use.dimensions) +
                        " dimension(s), " + std::to_string(use.figures) + " figure(s)",
                    "font-size=\"11\"");
    }
    if (layers.empty()) {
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
    svg += "<rect x=\"" + N(legendX + 1) + "\" y=\"" + N(y - 9) +
           "\" width=\"8\" height=\"8\" fill=\"none\" stroke=\"#000000\" transform=\"rotate(45 " +
           N(legendX + 5) + " " + N(y - 5) + ")\"/>\n";
    svg += Text(legendX + 18, y, "figure", "font-size=\"11\"");
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace simhost
