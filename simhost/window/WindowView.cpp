/*
 * Converts between drawing coordinates, with Y up, and client pixels, with Y down, using one scale
 * and two offsets. ToPixels and ToDrawing are each other's inverse; Fit, ZoomAbout and Pan set the
 * values they share. Fit and ZoomAbout let through only a finite scale above zero, which ToDrawing
 * divides by.
 */
#include "simhost/window/WindowView.h"

#include <algorithm>
#include <cmath>

namespace simhost {

WindowView WindowView::Fit(const SceneBounds& bounds, int width, int height) {
    // Halves throughout: the difference or sum of two huge coordinates would overflow.
    const SceneView box = ViewOf(bounds);
    double halfX = box.maxX / 2 - box.minX / 2;
    double halfY = box.maxY / 2 - box.minY / 2;
    double centreX = box.minX / 2 + box.maxX / 2;
    double centreY = box.minY / 2 + box.maxY / 2;
    if (!std::isfinite(halfX + halfY + centreX + centreY)) {
        // The room around coordinates near the largest double is beyond it: none, then.
        halfX = bounds.maxX / 2 - bounds.minX / 2;
        halfY = bounds.maxY / 2 - bounds.minY / 2;
        centreX = bounds.minX / 2 + bounds.maxX / 2;
        centreY = bounds.minY / 2 + bounds.maxY / 2;
    }
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    WindowView view;
    // The tighter direction decides: half sizes 50 and 20 in 960 x 634 pixels give min(9.6, 15.85)
    // = 9.6.
    view.scale_ = std::min(w / 2 / halfX, h / 2 / halfY);
    // A box without any size divides by zero and ends up here.
    if (!std::isfinite(view.scale_) || view.scale_ <= 0.0) view.scale_ = 1.0;
    view.offsetX_ = w / 2 - centreX * view.scale_;
    view.offsetY_ = h / 2 + centreY * view.scale_;
    if (!std::isfinite(view.offsetX_) || !std::isfinite(view.offsetY_)) {
        view.offsetX_ = w / 2;
        view.offsetY_ = h / 2;
    }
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
    // Solves ToPixels for the offset that keeps the fixed point under the cursor. With offset 100,
    // scale 2 and px 300 the point is 100; at scale 4 the offset becomes -100.
    const double offsetX = px - fixed.x * scale;
    const double offsetY = py + fixed.y * scale;
    if (!std::isfinite(offsetX) || !std::isfinite(offsetY)) return;
    // Assigned only after every check, so a refused zoom changes nothing.
    scale_ = scale;
    offsetX_ = offsetX;
    offsetY_ = offsetY;
}

void WindowView::Pan(double dx, double dy) {
    offsetX_ += dx;
    offsetY_ += dy;
}

}  // namespace simhost
