/*
 * Decides whether points can be drawn and words the messages about them.
 */
#include "simhost/scene/DrawableCheck.h"

#include "simhost/numbers/NumberText.h"

#include <cmath>

namespace simhost {

std::optional<std::string> WhyNotDrawable(std::initializer_list<ScenePoint> points) {
    bool beyond = false;
    for (const ScenePoint& point : points) {
        for (const double coordinate : {point.x, point.y}) {
            if (!std::isfinite(coordinate)) return "not all of its coordinates are finite";
            // Only noted, not answered yet: a coordinate further on that is not finite takes
            // precedence as the reason. A magnitude of exactly kDrawableRange still passes.
            beyond |= std::fabs(coordinate) > kDrawableRange;
        }
    }
    if (beyond)
        return "a coordinate lies beyond the drawable range, " + numbers::Plain(kDrawableRange) +
               " in magnitude";
    // An empty list of points ends here too, as drawable.
    return std::nullopt;
}

std::string LeftOutWarning(const std::string& what, const std::string& why) {
    return what + " is left out of the drawing: " + why;
}

std::string PointText(const ScenePoint& point) {
    return "(" + numbers::Plain(point.x) + ", " + numbers::Plain(point.y) + ")";
}

}  // namespace simhost
