// Where the drawing lies in the window: drawing coordinates (Y up) to client pixels
// (y down) and back, fitted to what the window draws (Home, and once the session has
// been played), zoomed about the cursor, panned, and grown to keep what has just
// appeared visible. A client pixel is (offsetX + x * scale, offsetY - y * scale); the
// drawing area is width x height pixels from the client's corner.
#pragma once

#include "simhost/person/WindowContent.h"
#include "simhost/scene/Scene.h"

namespace simhost {

struct PixelPoint {
    double x = 0.0;
    double y = 0.0;
};

// Part of what was shown stays in view margin x the area's width (or height) from each
// edge once the view has grown.
inline constexpr double kGrowMargin = 0.05;

class WindowView {
public:
    // The bounds with the pictures' room around them (ViewOf), as large as fits into a
    // drawing area of width x height pixels, centred.
    static WindowView Fit(const SceneBounds& bounds, int width, int height);
    // The content, every box whole, as large as fits into the area, centred.
    static WindowView Fit(const ViewContent& content, int width, int height);

    // A view as a screen keeps it (the page's): a client pixel is
    // (offsetX + x * scale, offsetY - y * scale).
    static WindowView At(double scale, double offsetX, double offsetY);

    PixelPoint ToPixels(double x, double y) const;
    ScenePoint ToDrawing(double px, double py) const;
    // The drawing point under (px, py) stays there. A factor that would make the scale
    // zero or not finite is ignored.
    void ZoomAbout(double px, double py, double factor);
    void Pan(double dx, double dy);

    // The box around the content's boxes, in client pixels (y down).
    SceneBounds BoxOf(const ViewContent& content) const;
    // Whether every box of the content lies whole within the area.
    bool Shows(const ViewContent& content, int width, int height) const;
    // Grows the view when the content is not all shown: zoomed out (never in) and moved
    // so that what was shown and the content lie within the area, kGrowMargin from its
    // edges. Answers whether the view changed.
    bool KeepShown(const ViewContent& content, int width, int height);

    double Scale() const { return scale_; }
    double OffsetX() const { return offsetX_; }
    double OffsetY() const { return offsetY_; }

private:
    // The content fitted into the area of w x h pixels whose corner is (left, top).
    static WindowView FitInto(const ViewContent& content, double left, double top, double w, double h);

    double scale_ = 1.0;
    double offsetX_ = 0.0;
    double offsetY_ = 0.0;
};

}  // namespace simhost
