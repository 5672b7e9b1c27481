// The X and Y placement passes: preview and final sets of ordinate dimensions.
#pragma once

#include <cstdint>

enum class PlacementOutcome { SegmentFailure, PreviewOnly, FinalSetDone };

PlacementOutcome PlaceXDimensions(int eventCode, intptr_t eventHandle, const double position[2]);
PlacementOutcome PlaceYDimensions(int eventCode, intptr_t eventHandle, const double position[2]);
