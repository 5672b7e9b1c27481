// What a run ends with on standard error: what it put into which files, and what the
// session asked for and did not get, so that a terminal shows the outcome last.
#pragma once

#include "simhost/scene/Scene.h"
#include "simhost/session/SessionPlayer.h"

#include <string>
#include <vector>

namespace simhost {

// "26 dimensions on layer 0", "5 dimensions (3 on layer 0, 2 on layer 7)", "no dimension":
// the ordinate dimensions the pictures draw (what cannot be drawn is in no file), by layer.
std::string DimensionsByLayer(const DrawingScene& scene);

// "3 of the 53 holes got no dimension", "pick-centres found no hole at line 9", "the session
// ended at line 4", joined by "; "; empty when the session did all it asked.
std::string ShortfallText(const SessionShortfall& shortfall);

// The summary of a run that wrote drawings: "ryn-host: 26 dimensions on layer 0 into
// a.svg and a.dxf", then "; " and the shortfall, if any.
std::string RunSummary(const DrawingScene& scene, const std::vector<std::string>& written,
                       const SessionShortfall& shortfall);

}  // namespace simhost
