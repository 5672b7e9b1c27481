/*
 * Turns a drawing read from DXF into the scene's layers, entities, snap points, bounds and
 * warnings, and gathers circle centres from a filled scene. AddLoadedDrawing takes the entities in
 * order: one that cannot be drawn is only counted, the others pass through Drawn, which sets the
 * path and appends snap points, and then through KeepSnapsOfRole, which trims the points just
 * appended. Filled entities also add their path to the fill of the first drawn entity of their
 * area. CircleCentres reads the resulting scene, so it finds the drawing's circles only after
 * AddLoadedDrawing has run.
 */
#include "simhost/scene/LoadedDrawingScene.h"

#include "simhost/dxfreader/Bulge.h"
#include "simhost/dxfreader/Extents.h"
#include "simhost/dxfreader/Flattening.h"
#include "simhost/dxfreader/PortableTrig.h"
#include "simhost/scene/DrawableCheck.h"

#include <map>
#include <set>
#include <utility>

namespace simhost {
namespace {

ScenePoint At(const dxfreader::Point& point) { return {point.x, point.y}; }

std::vector<ScenePoint> Path(const std::vector<dxfreader::Point>& points) {
    std::vector<ScenePoint> path;
    path.reserve(points.size());
    for (const dxfreader::Point& point : points) path.push_back(At(point));
    return path;
}

dxfreader::Point ArcPoint(const dxfreader::Arc& arc, double degrees) {
    const dxfreader::SineCosine r = dxfreader::SinCosDegrees(degrees);
    return {arc.centre.x + arc.radius * r.cosine, arc.centre.y + arc.radius * r.sine};
}

// The curve's points and the points a pick snaps to, kind by kind.
struct Drawn {
    double tolerance;
    SceneDrawingEntity& entity;
    std::vector<ScenePoint>& snaps;

    void operator()(const dxfreader::Line& line) const {
        snaps.push_back(At(line.from));
        snaps.push_back(At(line.to));
    }
    void operator()(const dxfreader::Circle& circle) const { snaps.push_back(At(circle.centre)); }
    void operator()(const dxfreader::Arc& arc) const {
        entity.path = Path(dxfreader::FlattenArc(arc, tolerance));
        snaps.push_back(At(arc.centre));
        snaps.push_back(At(ArcPoint(arc, arc.startDegrees)));
        snaps.push_back(At(ArcPoint(arc, arc.endDegrees)));
    }
    void operator()(const dxfreader::Ellipse& ellipse) const {
        entity.path = Path(dxfreader::FlattenEllipse(ellipse, tolerance));
        snaps.push_back(At(ellipse.centre));
    }
    void operator()(const dxfreader::Polyline& polyline) const {
        entity.path = Path(dxfreader::FlattenPolyline(polyline, tolerance));
        // The vertices as read, not the flattened path, so the points that approximate a bulge are
        // not snapped to.
        for (const dxfreader::Vertex& vertex : polyline.vertices) snaps.push_back(At(vertex.at));
    }
    void operator()(const dxfreader::PointMark& point) const { snaps.push_back(At(point.at)); }
    // Gives neither path nor snap point, but std::visit needs an overload for each kind of shape.
    void operator()(const dxfreader::Text&) const {}
};

// Of the snap points its kind gave from `first` on: a spline keeps its two ends, a
// hatch's boundary none (as CAD programs pass over hatches), every other entity all.
void KeepSnapsOfRole(dxfreader::Role role, size_t first, std::vector<ScenePoint>& snaps) {
    if (role == dxfreader::Role::HatchBoundary || role == dxfreader::Role::HatchFill) {
        // Cuts back to `first` only, because the points before it belong to earlier entities.
        snaps.resize(first);
    } else if (role == dxfreader::Role::Spline && snaps.size() > first + 1) {
        // Both ends are copied before the resize drops the last one. With first = 4 and 9 points,
        // point 4 stays, 5 to 8 go, and the old point 8 returns as point 5.
        const ScenePoint start = snaps[first];
        const ScenePoint end = snaps.back();
        snaps.resize(first + 1);
        // A closed spline ends where it starts and keeps a single snap point.
        if (end.x != start.x || end.y != start.y) snaps.push_back(end);
    }
}

static_assert(dxfreader::kLargestArcCoordinate == kDrawableRange,
              "the reader computes a bulge's arc as far as the pictures draw");

}  // namespace

void AddLoadedDrawing(const dxfreader::DxfDrawing& drawing, const std::string& name, DrawingScene& scene) {
    scene.drawingName = name;
    scene.drawingCodePage = drawing.codePage;
    for (const dxfreader::Layer& layer : drawing.layers)
        scene.drawingLayers.push_back({layer.name, layer.colour});
    // Curves are drawn within 0.001 of the drawing's size.
    const double tolerance = dxfreader::ExtentsOf(drawing).Size() * 0.001;
    // Keyed by the reason's text, so each different reason gives one warning with its own count.
    std::map<std::string, long> leftOut;  // by why
    int area = -1;                        // the filled area being read
    // An index, which stays valid however scene.drawing grows.
    size_t areaHolder = 0;                // the entity that holds its fill
    scene.drawing.reserve(drawing.entities.size());
    for (const dxfreader::Entity& entity : drawing.entities) {
        const dxfreader::Extents box = dxfreader::ExtentsOf(entity.shape);
        const std::optional<std::string> why = WhyNotDrawable({{box.minX, box.minY}, {box.maxX, box.maxY}});
        // Skipped before bounds, snap points and area are touched, so a left-out entity never
        // becomes the holder of a fill.
        if (why) {
            ++leftOut[*why];
            continue;
        }
        if (box.any) {
            scene.bounds.Include(box.minX, box.minY);
            scene.bounds.Include(box.maxX, box.maxY);
        }
        SceneDrawingEntity drawn;
        drawn.shape = entity.shape;
        drawn.layer = drawing.layers[static_cast<size_t>(entity.layer)].name;
        drawn.colour = entity.colour;
        // Taken before the visit, since it marks where this entity's own snap points begin.
        const size_t firstSnap = scene.snapPoints.size();
        std::visit(Drawn{tolerance, drawn, scene.snapPoints}, entity.shape);
        KeepSnapsOfRole(entity.role, firstSnap, scene.snapPoints);
        if (dxfreader::IsFilled(entity.role)) {
            // A solid is outlined too, so that one of no area still shows as its line.
            drawn.outlined = entity.role == dxfreader::Role::SolidFill;
            // The holder's index is the place this entity gets at push_back. With 5 entities
            // stored, the first loop of a new area sets 5 and fills `drawn` itself; the next loop
            // finds 6 stored and adds to scene.drawing[5]. An area's loops must not be interrupted
            // by another area's, or a second holder starts.
            if (entity.area != area) {
                area = entity.area;
                areaHolder = scene.drawing.size();
            }
            std::vector<ScenePoint> loop = drawn.path;
            // Fewer than three points enclose nothing, yet such an entity can still hold the fill
            // of the area's later loops.
            if (loop.size() >= 3) {
                std::vector<std::vector<ScenePoint>>& fill =
                    areaHolder == scene.drawing.size() ? drawn.fill : scene.drawing[areaHolder].fill;
                fill.push_back(std::move(loop));
            }
        }
        scene.drawing.push_back(std::move(drawn));
    }
    for (const auto& [why, count] : leftOut) {
        scene.leftOut.push_back(LeftOutWarning("part of the drawing " + name + " (" + std::to_string(count) +
                                                   (count == 1 ? " entity)" : " entities)"),
                                               why));
    }
}

std::vector<ScenePoint> CircleCentres(const DrawingScene& scene, double minRadius, double maxRadius) {
    std::vector<ScenePoint> centres;
    // Exact equality, as the plug-in's table compares picked points (-0 and 0 are one).
    std::set<std::pair<double, double>> seen;
    // The radius is tested before the centre is recorded, so a rejected circle does not block
    // another on the same centre: for the range 4 to 6, radii 2 and 5 at one point still give that
    // point once.
    const auto offer = [&](double x, double y, double radius) {
        if (radius >= minRadius && radius <= maxRadius && seen.insert({x, y}).second)
            centres.push_back({x, y});
    };
    for (const SceneDrawingEntity& entity : scene.drawing) {
        if (const auto* circle = std::get_if<dxfreader::Circle>(&entity.shape))
            offer(circle->centre.x, circle->centre.y, circle->radius);
    }
    // Shares `seen` with the loop above, so a sketch circle on a centre already listed adds
    // nothing.
    for (const Sketch& sketch : scene.sketches) {
        if (sketch.kind == Sketch::Kind::Circle) offer(sketch.x1, sketch.y1, sketch.radius);
    }
    return centres;
}

}  // namespace simhost
