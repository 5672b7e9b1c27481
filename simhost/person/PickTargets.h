// What a click in the window picks, in drawing coordinates: the nearest sketch point
// (a circle's centre, a line's end) or snap point of the loaded drawing (a circle's,
// arc's or ellipse's centre, a line's or arc's end, a polyline's vertex, a point)
// within the tolerance, so that a hole is picked
// exactly; or the nearest element within the tolerance (a placed dimension, an
// ordinate dimension's leader, a figure), picked as that element; or else the point
// under the cursor.
#pragma once

#include "simhost/scene/Scene.h"

namespace simhost {

struct PickChoice {
    enum class Kind { Point, Element };
    Kind kind = Kind::Point;
    double x = 0.0;  // a sketch point snapped to, or the cursor's point
    double y = 0.0;
    int elementId = 0;     // Element only
    bool snapped = false;  // Point: a point of the drawing or the sketch was near
};

// tolerance: in drawing units. elementsFirst: an element within the tolerance wins over
// a sketch point (shape indication, where the command wants elements); otherwise a
// sketch point does (point indication, where the command wants points).
PickChoice ChoosePick(const DrawingScene& scene, double x, double y, double tolerance, bool elementsFirst);

}  // namespace simhost
