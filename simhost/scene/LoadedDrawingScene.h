// The loaded drawing's part of the scene (DrawingScene.h): its layers, its entities that
// can be drawn with their curves as points, its snap points and its bounds.
#pragma once

#include "simhost/scene/Scene.h"

#include <string>

namespace simhost {

// Entities with a coordinate beyond the drawable range are left out, with one warning
// for all of them.
void AddLoadedDrawing(const dxfreader::DxfDrawing& drawing, const std::string& name, DrawingScene& scene);

}  // namespace simhost
