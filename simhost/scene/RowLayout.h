// Where the value labels of a row of ordinate dimensions go, so that no two of them
// overlap. A row is the dimensions of one axis whose leaders end on one line and whose
// labels run the same way. Along the row each label takes the height of a line of the
// value font; where neighbours would overlap, the labels move apart as little as they
// can (in least squares, keeping their order), and each moved one's leader jogs: straight
// from the measured point, then across in a band near the row that all jogs of the row
// share, then straight on to the row at the label. A row without overlaps keeps its
// leaders straight to their row ends.
#pragma once

#include "simhost/scene/Scene.h"

#include <vector>

namespace simhost {

// The straight end of a jogged leader before the row, in picture units; the band
// of the jogs is at least as tall again, and as tall as the largest move of the row,
// within the nearer two thirds of its shortest jogged leader.
inline constexpr double kJogToRow = 6.0;

// Sets each dimension's leader and labelAt, at `scale` picture units per drawing unit.
void LayOutRows(std::vector<SceneDimension>& dimensions, double scale);

}  // namespace simhost
