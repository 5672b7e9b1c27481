// Picks placed against the drawing's extents (pick-corner, pick-row), so that one
// session dimensions any part from its corner with both rows clear of it, wherever the
// part lies. The drawing is what was drawn before the command: the loaded file's
// entities and the sketch, as the pictures draw them; not the dimensions, the figures
// or the dimensions placed beforehand.
#pragma once

#include "simhost/scene/Scene.h"
#include "simhost/session/SessionScript.h"

#include <optional>
#include <vector>

namespace simhost {

// A row's default distance beyond the extents, as a fraction of the drawing's larger
// side: the leaders cross the extents, and the labels, which start beyond the row on
// its far side, never touch the drawing. A drawing of no size (one point) takes 1 unit.
inline constexpr double kRowMarginFraction = 0.125;

// The box around the drawing's entities (a text by its insertion point) and the sketch
// (a circle with its whole radius); empty (any false) when neither has anything drawn.
SceneBounds DrawingExtents(const DrawingScene& scene);

double DefaultRowMargin(const SceneBounds& extents);

// Where a pick-corner or pick-row line picks: a corner of the extents, or the middle of
// a side moved `margin` beyond it (NaN: the default). Nothing when the extents are empty.
std::optional<ScenePoint> PlacedPick(const SceneBounds& extents, SessionStep::Place place, double margin);

// The pick-corner and pick-row lines of a session that has no drawing at all (none
// given, no drawing line, no sketch line before them): refused before anything runs.
std::vector<SessionError> LinesWithoutDrawing(const SessionScript& script, bool drawingGiven);

}  // namespace simhost
