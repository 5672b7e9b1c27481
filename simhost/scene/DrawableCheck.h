// Whether something can be drawn: every coordinate finite and within the drawable
// range (kDrawableRange), and the warning for what is left out.
#pragma once

#include "simhost/scene/Scene.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace simhost {

// Why points cannot be drawn, or nothing when they all can.
std::optional<std::string> WhyNotDrawable(std::initializer_list<ScenePoint> points);

// "WHAT is left out of the drawing: WHY", the same line for the SVG, the DXF and the window.
std::string LeftOutWarning(const std::string& what, const std::string& why);

// "(x, y)" with the shortest numbers that read back the same.
std::string PointText(const ScenePoint& point);

}  // namespace simhost
