// The scene of what the host holds now: its document, its loaded drawing, the last
// event's previews (Scene.h says what a scene is).
#pragma once

#include "simhost/core/SimHost.h"
#include "simhost/scene/Scene.h"

namespace simhost {

DrawingScene BuildDrawingScene(const SimHost& host);
// The same in two parts, for a screen that shows a cursor motion's previews on a drawing
// it keeps: everything but the previews, and the previews of the host's last event (for a
// lasting scene built from the same host since anything but its previews changed).
DrawingScene BuildLastingScene(const SimHost& host);
void SetPreviews(DrawingScene& scene, const SimHost& host);

}  // namespace simhost
