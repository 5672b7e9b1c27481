// The one table of points the command remembers between its input steps.
#pragma once

#include "dimensioning/DrawingPoint.h"
#include "dimensioning/HostEvent.h"

#include <cstdint>

struct PickedPoint {
    double x;
    double y;
    int32_t elementId;
    int32_t instanceId;
    int32_t detailId;
};

inline constexpr int kMaxPickedPoints = 50;

struct PointTable {
    PickedPoint slots[kMaxPickedPoints + 1];  // slot 0: the dimension origin
    int32_t count;                            // picked points in slots 1..count
};

extern PointTable gPointTable;

void ClearPickedPoints();
void RecordOrigin(HostEvent event, DrawingPoint point);
// Adds the point, or removes the equal one the table holds. A full table refuses a
// new point and puts tableFullMessage on the host's error line.
void RecordPickedPoint(HostEvent event, DrawingPoint point, const char* tableFullMessage);
