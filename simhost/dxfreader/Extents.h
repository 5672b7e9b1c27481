// The box around shapes, exact for arcs and ellipses (their extreme points, not a
// flattening), and the drawing's size that tolerances are measured against.
#pragma once

#include "simhost/dxfreader/DxfDrawing.h"

namespace dxfreader {

struct Extents {
    bool any = false;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    void Include(Point p);
    void IncludeBox(const Extents& other);
    // The larger side; 0 when empty.
    double Size() const;
};

Extents ExtentsOf(const Shape& shape);
Extents ExtentsOf(const DxfDrawing& drawing);

}  // namespace dxfreader
