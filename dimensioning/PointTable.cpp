#include "dimensioning/PointTable.h"

#include "host/RynLib.h"

PointTable gPointTable{};

namespace {

void StorePick(PickedPoint& slot, HostEvent event, DrawingPoint point) {
    slot.x = point.x;
    slot.y = point.y;
    // The host is asked in this order: instance, element, detail.
    slot.instanceId = RynEvtGetInstanceId(event.code, event.handle);
    slot.elementId = RynEvtGetElementId(event.code, event.handle);
    slot.detailId = RynEvtGetDetailId(event.code, event.handle);
}

// Removes the picked point equal to point, if the table holds one.
bool RemoveEqualPoint(DrawingPoint point) {
    bool removed = false;
    for (int i = 1; i <= gPointTable.count; ++i) {
        // Exact comparison on purpose: a re-pick lands on the very same point.
        if (gPointTable.slots[i].x == point.x && gPointTable.slots[i].y == point.y) {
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

void RecordOrigin(HostEvent event, DrawingPoint point) { StorePick(gPointTable.slots[0], event, point); }

void RecordPickedPoint(HostEvent event, DrawingPoint point, const char* tableFullMessage) {
    if (RemoveEqualPoint(point)) {
        return;
    }
    if (gPointTable.count >= kMaxPickedPoints) {
        RynMsgPutErrorMessage(tableFullMessage);
        return;
    }
    ++gPointTable.count;
    StorePick(gPointTable.slots[gPointTable.count], event, point);
}
