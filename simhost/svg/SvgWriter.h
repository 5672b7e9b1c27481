// The finished drawing as an SVG picture: the session's sketch geometry thin and
// grey underneath, ordinate dimensions with their leaders and values, coloured by
// layer with a legend, the origins marked, figures as markers, dimensions placed
// beforehand drawn lightly. Y points up, as in the drawing. The text depends only on the drawing, so it is
// the same in every build.
#pragma once

#include "simhost/core/SimHost.h"
#include "simhost/scene/Scene.h"

#include <string>

namespace simhost {

std::string DrawingSvg(const SimHost& host);
std::string SceneSvg(const DrawingScene& scene);

// A number as the picture writes it: fixed with at most `decimals` decimals,
// trailing zeros dropped, never "-0".
std::string SvgNumber(double value, int decimals);

}  // namespace simhost
