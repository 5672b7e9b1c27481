/*
 * Turns a cursor position into one pick by running two independent searches over the scene, one
 * for points and one for elements, and letting elementsFirst settle the matter when both find
 * something. Both searches pass their candidates through the same collector, so the tolerance, the
 * handling of non-finite distances and the rule for ties are the same for points and elements.
 * Nothing is kept between calls.
 */
#include "simhost/person/PickTargets.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace simhost {
namespace {

double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// From (x, y) to the segment from a to b.
double DistanceToSegment(double x, double y, const ScenePoint& a, const ScenePoint& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // When both ends coincide, length2 is 0 and t stays 0, which measures to a without dividing by
    // zero.
    double t = length2 > 0.0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0.0;
    // Keeps the foot on the segment: from (0, 0) to (10, 0), a cursor at (13, 4) gives t = 1.3,
    // clamped to 1, so the distance is 5 to the end and not 4 to the endless line.
    t = std::clamp(t, 0.0, 1.0);
    return Distance(x, y, a.x + t * dx, a.y + t * dy);
}

// The nearest candidate within the tolerance; the first of equally near ones.
template <typename Candidate>
class Nearest {
public:
    explicit Nearest(double tolerance) : tolerance_(tolerance) {}
    void Offer(double distance, const Candidate& candidate) {
        // NaN compares false with everything, so without the finite test it could pass as the
        // first best. A distance equal to the tolerance still counts.
        if (!std::isfinite(distance) || distance > tolerance_) return;
        if (best_ && distance >= bestDistance_) return;
        best_ = candidate;
        bestDistance_ = distance;
    }
    const std::optional<Candidate>& Best() const { return best_; }

private:
    double tolerance_;
    std::optional<Candidate> best_;
    double bestDistance_ = 0.0;
};

std::optional<ScenePoint> NearestSketchPoint(const DrawingScene& scene, double x, double y,
                                             double tolerance) {
    Nearest<ScenePoint> nearest(tolerance);
    // Offered before the sketches, so a snap point wins over an equally near sketch point.
    for (const ScenePoint& point : scene.snapPoints) nearest.Offer(Distance(x, y, point.x, point.y), point);
    for (const Sketch& sketch : scene.sketches) {
        nearest.Offer(Distance(x, y, sketch.x1, sketch.y1), {sketch.x1, sketch.y1});
        if (sketch.kind == Sketch::Kind::Line)
            nearest.Offer(Distance(x, y, sketch.x2, sketch.y2), {sketch.x2, sketch.y2});
    }
    return nearest.Best();
}

std::optional<int> NearestElement(const DrawingScene& scene, double x, double y, double tolerance) {
    Nearest<int> nearest(tolerance);
    for (const ScenePlaced& placed : scene.placed)
        nearest.Offer(DistanceToSegment(x, y, placed.ref1, placed.ref2), placed.elementId);
    for (const SceneDimension& dimension : scene.dimensions) {
        const ScenePoint& from =
            dimension.axis == DimensionAxis::Other ? dimension.origin : dimension.measured;
        const ScenePoint& to = dimension.axis == DimensionAxis::Other ? dimension.measured : dimension.rowEnd;
        nearest.Offer(DistanceToSegment(x, y, from, to), dimension.elementId);
    }
    for (const SceneFigure& figure : scene.figures)
        nearest.Offer(Distance(x, y, figure.at.x, figure.at.y), figure.elementId);
    return nearest.Best();
}

}  // namespace

PickChoice ChoosePick(const DrawingScene& scene, double x, double y, double tolerance, bool elementsFirst) {
    const std::optional<ScenePoint> point = NearestSketchPoint(scene, x, y, tolerance);
    const std::optional<int> element = NearestElement(scene, x, y, tolerance);
    PickChoice choice;
    choice.x = x;
    choice.y = y;
    // With only one of the two found, that one is taken whatever the flag says. With neither, the
    // choice stays an unsnapped Point at the cursor.
    if (element && (elementsFirst || !point)) {
        choice.kind = PickChoice::Kind::Element;
        choice.elementId = *element;
    } else if (point) {
        choice.x = point->x;
        choice.y = point->y;
        choice.snapped = true;
    }
    return choice;
}

}  // namespace simhost
