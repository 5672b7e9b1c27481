// The finished drawing as a DXF file of release R2000 (AC1015), for CAD programs:
// the sketch as LINE and CIRCLE, each permanent X or Y ordinate dimension as an
// ordinate DIMENSION with an anonymous block of its own (the leader as LINE, the
// value as TEXT), figures, dimensions placed beforehand and origins as the SVG
// draws them, in millimetres. The bytes depend only on the drawing, so they are the
// same in every build; docs/dxf.md describes the file.
#pragma once

#include "simhost/core/SimHost.h"
#include "simhost/scene/Scene.h"

#include <string>
#include <vector>

namespace simhost {

struct DxfOutput {
    std::string text;
    // Whatever the drawing had to leave out (DrawingScene::leftOut), one line each.
    std::vector<std::string> warnings;
};

DxfOutput DrawingDxf(const SimHost& host);
DxfOutput SceneDxf(const DrawingScene& scene);

}  // namespace simhost
