#include "dimensioning/PointTable.h"

#include "host/RynLib.h"

PointTable gPointTable{};

namespace {

void StorePick(PickedPoint& slot, int eventCode, intptr_t eventHandle, const double point[2]) {
    slot.x = point[0];
    slot.y = point[1];
    // The host is asked in this order: instance, element, detail.
    slot.instanceId = RynEvtGetInstanceId(eventCode, eventHandle);
    slot.elementId = RynEvtGetElementId(eventCode, eventHandle);
    slot.detailId = RynEvtGetDetailId(eventCode, eventHandle);
}

// Removes the picked point equal to (x, y), if the table holds one.
bool RemoveEqualPoint(double x, double y) {
    bool removed = false;
    for (int i = 1; i <= gPointTable.count; ++i) {
        // Exact comparison on purpose: a re-pick lands on the very same point.
        if (gPointTable.slots[i].x == x && gPointTable.slots[i].y == y) {
            for (int j = i; j < gPointTable.count; ++j) {
                gPointTable.slots[j] = gPointTable.slots[j + 1];
            }
            --gPointTable.count;
            removed = true;
        }
    }
    return removed;
}

}  // namespace

void ClearPickedPoints() { gPointTable.count = 0; }

void RecordOrigin(int eventCode, intptr_t eventHandle, const double point[2]) {
    StorePick(gPointTable.slots[0], eventCode, eventHandle, point);
}

void RecordPickedPoint(int eventCode, intptr_t eventHandle, const double point[2],
                       const char* tableFullMessage) {
    if (RemoveEqualPoint(point[0], point[1])) {
        return;
    }
    if (gPointTable.count >= kMaxPickedPoints) {
        RynMsgPutErrorMessage(tableFullMessage);
        return;
    }
    ++gPointTable.count;
    StorePick(gPointTable.slots[gPointTable.count], eventCode, eventHandle, point);
}
