// Where the drawing lies in the window: drawing coordinates (Y up) to client pixels
// (y down) and back, fitted to the drawing's bounds at start, zoomed about the cursor
// and panned. A client pixel is (offsetX + x * scale, offsetY - y * scale).
#pragma once

#include "simhost/DrawingScene.h"

namespace simhost {

struct PixelPoint {
    double x = 0.0;
    double y = 0.0;
};

class WindowView {
public:
    // The bounds with the pictures' room around them (ViewOf), as large as fits into a
    // client area of width x height pixels, centred.
    static WindowView Fit(const SceneBounds& bounds, int width, int height);

    PixelPoint ToPixels(double x, double y) const;
    ScenePoint ToDrawing(double px, double py) const;
    // The drawing point under (px, py) stays there. A factor that would make the scale
    // zero or not finite is ignored.
    void ZoomAbout(double px, double py, double factor);
    void Pan(double dx, double dy);

    double Scale() const { return scale_; }
    double OffsetX() const { return offsetX_; }
    double OffsetY() const { return offsetY_; }

private:
    double scale_ = 1.0;
    double offsetX_ = 0.0;
    double offsetY_ = 0.0;
};

}  // namespace simhost
