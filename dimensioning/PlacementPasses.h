// The X and Y placement passes: preview and final sets of ordinate dimensions.
#pragma once

#include "dimensioning/DrawingPoint.h"
#include "dimensioning/HostEvent.h"

enum class PlacementOutcome { SegmentFailure, PreviewOnly, FinalSetDone };

// What a pass needs from the command besides the point table.
struct PlacementOptions {
    bool moveToLayer = false;              // false: the finished dimensions stay where the host puts them
    int layer = 0;                         // where they move to otherwise
    const char* segmentErrorMessage = "";  // for the host's error line when a segment cannot be made
};

PlacementOutcome PlaceXDimensions(HostEvent event, DrawingPoint position, const PlacementOptions& options);
PlacementOutcome PlaceYDimensions(HostEvent event, DrawingPoint position, const PlacementOptions& options);
