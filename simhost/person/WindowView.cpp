#include "simhost/person/WindowView.h"

#include <algorithm>
#include <cmath>

namespace simhost {
namespace {

bool Finite(const ViewItem& item) { return std::isfinite(item.at.x) && std::isfinite(item.at.y); }

// One axis of the pixels: x, or y, which grows downwards while the drawing's grows up.
enum class Axis { X, Y };
double Coordinate(const ViewItem& item, Axis axis) { return axis == Axis::X ? item.at.x : -item.at.y; }
double Low(const ViewItem& item, Axis axis) { return axis == Axis::X ? item.left : item.top; }
double High(const ViewItem& item, Axis axis) { return axis == Axis::X ? item.right : item.bottom; }

struct Span {
    double low = 0.0;
    double high = 0.0;
};

// Where the content's boxes reach along the axis at this scale, with the offset 0.
Span SpanAt(const ViewContent& content, Axis axis, double scale) {
    Span span{INFINITY, -INFINITY};
    for (const ViewItem& item : content) {
        if (!Finite(item)) continue;
        const double at = Coordinate(item, axis) * scale;
        span.low = std::min(span.low, at + Low(item, axis));
        span.high = std::max(span.high, at + High(item, axis));
    }
    return span;
}

// The points alone: half their extent, and the most their boxes reach beyond them.
struct Reach {
    double half = 0.0;  // halves throughout: the difference of two huge coordinates would overflow
    double boxes = 0.0;
};

Reach ReachOf(const ViewContent& content, Axis axis) {
    double least = INFINITY, most = -INFINITY, low = INFINITY, high = -INFINITY;
    for (const ViewItem& item : content) {
        if (!Finite(item)) continue;
        least = std::min(least, Coordinate(item, axis));
        most = std::max(most, Coordinate(item, axis));
        low = std::min(low, Low(item, axis));
        high = std::max(high, High(item, axis));
    }
    return {most / 2 - least / 2, high - low};
}

// A hair more than the area is still within it: the scale that fills it exactly may
// round either way.
bool Within(const Span& span, double size) { return span.high - span.low <= size * (1 + 1e-12) + 1e-9; }

}  // namespace

WindowView WindowView::Fit(const SceneBounds& bounds, int width, int height) {
    return Fit(BoundsContent(bounds), width, height);
}

WindowView WindowView::Fit(const ViewContent& content, int width, int height) {
    return FitInto(content, 0.0, 0.0, std::max(width, 1), std::max(height, 1));
}

WindowView WindowView::FitInto(const ViewContent& content, double left, double top, double w, double h) {
    WindowView view;
    view.offsetX_ = left + w / 2;
    view.offsetY_ = top + h / 2;
    const bool any = std::any_of(content.begin(), content.end(), Finite);
    if (!any) return view;
    const Reach x = ReachOf(content, Axis::X);
    const Reach y = ReachOf(content, Axis::Y);
    const auto fits = [&](double scale) {
        return Within(SpanAt(content, Axis::X, scale), w) && Within(SpanAt(content, Axis::Y, scale), h);
    };
    // The largest scale is the points' own fit; the boxes can only need a smaller one.
    double most = std::min(w / 2 / x.half, h / 2 / y.half);
    if (!std::isfinite(most) || most <= 0.0) most = 1.0;
    double scale = most;
    if (!fits(most)) {
        // At `least` the boxes fit even where they reach out from the outermost points. The
        // width of the span is a convex function of the scale, so the scales that fit
        // are one interval: between `least` and `most` the largest is found by halving.
        double least = std::min((w - x.boxes) / 2 / x.half, (h - y.boxes) / 2 / y.half);
        if (!(least > 0.0) || least > most) least = most * 1e-6;  // boxes larger than the area
        if (fits(least)) {
            for (int i = 0; i < 60; ++i) {
                const double middle = least / 2 + most / 2;
                if (fits(middle)) {
                    least = middle;
                } else {
                    most = middle;
                }
            }
        }
        scale = least;
    }
    const Span spanX = SpanAt(content, Axis::X, scale);
    const Span spanY = SpanAt(content, Axis::Y, scale);
    const double offsetX = left + (w - (spanX.high - spanX.low)) / 2 - spanX.low;
    const double offsetY = top + (h - (spanY.high - spanY.low)) / 2 - spanY.low;
    view.scale_ = scale;
    if (std::isfinite(offsetX) && std::isfinite(offsetY)) {
        view.offsetX_ = offsetX;
        view.offsetY_ = offsetY;
    }
    return view;
}

WindowView WindowView::At(double scale, double offsetX, double offsetY) {
    WindowView view;
    view.scale_ = scale;
    view.offsetX_ = offsetX;
    view.offsetY_ = offsetY;
    return view;
}

PixelPoint WindowView::ToPixels(double x, double y) const {
    return {offsetX_ + x * scale_, offsetY_ - y * scale_};
}

ScenePoint WindowView::ToDrawing(double px, double py) const {
    return {(px - offsetX_) / scale_, (offsetY_ - py) / scale_};
}

void WindowView::ZoomAbout(double px, double py, double factor) {
    const double scale = scale_ * factor;
    if (!std::isfinite(scale) || scale <= 0.0) return;
    const ScenePoint fixed = ToDrawing(px, py);
    const double offsetX = px - fixed.x * scale;
    const double offsetY = py + fixed.y * scale;
    if (!std::isfinite(offsetX) || !std::isfinite(offsetY)) return;
    scale_ = scale;
    offsetX_ = offsetX;
    offsetY_ = offsetY;
}

void WindowView::Pan(double dx, double dy) {
    offsetX_ += dx;
    offsetY_ += dy;
}

SceneBounds WindowView::BoxOf(const ViewContent& content) const {
    SceneBounds box;
    for (const ViewItem& item : content) {
        if (!Finite(item)) continue;
        const PixelPoint at = ToPixels(item.at.x, item.at.y);
        box.Include(at.x + item.left, at.y + item.top);
        box.Include(at.x + item.right, at.y + item.bottom);
    }
    return box;
}

bool WindowView::Shows(const ViewContent& content, int width, int height) const {
    constexpr double kTolerance = 0.5;  // a pixel's rounding
    const SceneBounds box = BoxOf(content);
    return !box.any || (box.minX >= -kTolerance && box.minY >= -kTolerance &&
                        box.maxX <= width + kTolerance && box.maxY <= height + kTolerance);
}

bool WindowView::KeepShown(const ViewContent& content, int width, int height) {
    if (Shows(content, width, height)) return false;
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    // What was shown stays shown: the area's corners are content too.
    ViewContent grown = content;
    grown.push_back({ToDrawing(0, 0)});
    grown.push_back({ToDrawing(w, h)});
    const WindowView next = FitInto(grown, kGrowMargin * w, kGrowMargin * h, (1 - 2 * kGrowMargin) * w,
                                    (1 - 2 * kGrowMargin) * h);
    if (!(next.scale_ <= scale_)) return false;
    *this = next;
    return true;
}

}  // namespace simhost
