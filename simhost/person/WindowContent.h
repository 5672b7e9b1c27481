// What the window's view keeps visible: each thing the window draws as its point in the
// drawing with the box of pixels that its marks and texts take around that point's
// pixel (marks and texts keep their size in pixels at any zoom). The boxes are the
// scene's marks and labels (SceneMarks.h) at a screen's font sizes (SceneStyle.h), each
// mark a pixel larger for the pen; the texts are measured as the SVG's are (TextMetrics.h).
#pragma once

#include "simhost/scene/Scene.h"

#include <set>
#include <vector>

namespace simhost {

struct ViewItem {
    ScenePoint at;
    // Around at's pixel, y down: from (left, top) to (right, bottom).
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};
using ViewContent = std::vector<ViewItem>;

// The bounds with the pictures' room around them (ViewOf), as two points; the bounds
// alone when that room is beyond the largest double.
ViewContent BoundsContent(const SceneBounds& bounds);

// Everything the window draws, for Home: the drawing's bounds and the previews' points
// with the pictures' room around them, every dimension and preview with its value text,
// the dimensions placed beforehand with their ids, the figures, the origins.
ViewContent WholeContent(const DrawingScene& scene);

// What has just appeared: the previews, and the dimensions whose element is not in
// `seen`, which then holds every dimension's element.
ViewContent NewContent(const DrawingScene& scene, std::set<int>& seen);

}  // namespace simhost
