/*
 * Finds the box around the drawing and turns a named place on it into a pick point. DrawingExtents
 * supplies the box that PlacedPick and DefaultRowMargin work from. LinesWithoutDrawing is a
 * separate check on the script alone, which needs no scene.
 */
#include "simhost/session/DrawingPicks.h"

#include "simhost/dxfreader/Extents.h"

#include <algorithm>
#include <cmath>

namespace simhost {

SceneBounds DrawingExtents(const DrawingScene& scene) {
    SceneBounds extents;
    for (const SceneDrawingEntity& entity : scene.drawing) {
        const dxfreader::Extents box = dxfreader::ExtentsOf(entity.shape);
        // An entity without extents has no valid corners, and including them would stretch the box
        // to a point that is not drawn.
        if (!box.any) continue;
        extents.Include(box.minX, box.minY);
        extents.Include(box.maxX, box.maxY);
    }
    for (const Sketch& sketch : scene.sketches) {
        if (sketch.kind == Sketch::Kind::Circle) {
            extents.Include(sketch.x1 - sketch.radius, sketch.y1 - sketch.radius);
            extents.Include(sketch.x1 + sketch.radius, sketch.y1 + sketch.radius);
        } else {
            extents.Include(sketch.x1, sketch.y1);
            extents.Include(sketch.x2, sketch.y2);
        }
    }
    return extents;
}

// A box of 200 by 80 gives a margin of 25. A box without size gives 1, so the row still stands
// clear of the point.
double DefaultRowMargin(const SceneBounds& extents) {
    const double side = std::max(extents.maxX - extents.minX, extents.maxY - extents.minY);
    return side > 0.0 ? side * kRowMarginFraction : 1.0;
}

std::optional<ScenePoint> PlacedPick(const SceneBounds& extents, SessionStep::Place place, double margin) {
    if (!extents.any) return std::nullopt;
    using Place = SessionStep::Place;
    // Only NaN asks for the default. A margin of 0 puts the pick on the side itself, and a
    // negative one moves it inside the box.
    const double beyond = std::isnan(margin) ? DefaultRowMargin(extents) : margin;
    // Halves first: the sum of two large coordinates could overflow.
    const double middleX = extents.minX / 2 + extents.maxX / 2;
    const double middleY = extents.minY / 2 + extents.maxY / 2;
    switch (place) {
        case Place::LowerLeft:
            return ScenePoint{extents.minX, extents.minY};
        case Place::UpperLeft:
            return ScenePoint{extents.minX, extents.maxY};
        case Place::LowerRight:
            return ScenePoint{extents.maxX, extents.minY};
        case Place::UpperRight:
            return ScenePoint{extents.maxX, extents.maxY};
        case Place::Below:
            return ScenePoint{middleX, extents.minY - beyond};
        case Place::Above:
            return ScenePoint{middleX, extents.maxY + beyond};
        case Place::Left:
            return ScenePoint{extents.minX - beyond, middleY};
        case Place::Right:
            return ScenePoint{extents.maxX + beyond, middleY};
    }
    return std::nullopt;
}

// Looks only at the kinds of the steps, in order. For pick-row, sketch, pick-corner it reports
// just the pick-row, because once a sketch or drawing line is met, the later picks pass.
std::vector<SessionError> LinesWithoutDrawing(const SessionScript& script, bool drawingGiven) {
    std::vector<SessionError> errors;
    bool drawing = drawingGiven;
    for (const SessionStep& step : script.steps) {
        drawing =
            drawing || step.kind == SessionStep::Kind::Drawing || step.kind == SessionStep::Kind::Sketch;
        if (drawing ||
            (step.kind != SessionStep::Kind::PickCorner && step.kind != SessionStep::Kind::PickRow))
            continue;
        const std::string word = step.kind == SessionStep::Kind::PickCorner ? "pick-corner" : "pick-row";
        errors.push_back(
            {step.line, word + " needs a drawing, and the session has none before it (no --drawing, "
                               "no drawing line, no sketch line)"});
    }
    return errors;
}

}  // namespace simhost
