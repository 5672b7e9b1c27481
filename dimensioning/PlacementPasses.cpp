#include "dimensioning/PlacementPasses.h"

#include "dimensioning/OrdinateFilter.h"
#include "dimensioning/PointTable.h"
#include "host/RynLib.h"

#include <cstring>

namespace {

constexpr int kSegmentFailed = -1;

struct PassAxis {
    int (*needsDimension)(int k, double rowCoordinate);
    double rowCoordinate;    // the position's coordinate across the row
    double placementOffset;  // from the origin to the row, as the host measures it
    double angle;
};

PassAxis XAxis(DrawingPoint position) {
    const PickedPoint& origin = gPointTable.slots[0];
    return {NeedsXDimension, position.y, position.y - origin.y, 0.0};
}

PassAxis YAxis(DrawingPoint position) {
    const PickedPoint& origin = gPointTable.slots[0];
    return {NeedsYDimension, position.x, -(position.x - origin.x), 90.0};
}

void CopyPoint(AdditionPointBlock& block, const PickedPoint& point) {
    block.x = point.x;
    block.y = point.y;
    block.elementId = point.elementId;
    block.instanceId = point.instanceId;
    block.detailId = point.detailId;
}

AdditionPointRecord MakeRecord(const PassAxis& axis) {
    AdditionPointRecord record;
    std::memset(&record, 0, sizeof record);  // bytes we do not set go to the host as zero
    CopyPoint(record.originPoint, gPointTable.slots[0]);
    record.placementOffset = axis.placementOffset;
    record.angle = axis.angle;
    return record;
}

enum class DimensionSet { Preview, Final };

// The preview and the final set request the same dimensions; only the final set's are
// moved to the configured layer.
void CreateSet(DimensionSet set, const PassAxis& axis, int segment, const PlacementOptions& options) {
    const bool moveToLayer = set == DimensionSet::Final && options.moveToLayer;
    AdditionPointRecord record = MakeRecord(axis);
    for (int k = 1; k <= gPointTable.count; ++k) {
        if (axis.needsDimension(k, axis.rowCoordinate) == 1) {
            CopyPoint(record.measuredPoint, gPointTable.slots[k]);
            const int dimension = RynDimCreateAdditionPoint(segment, &record, 0);
            if (moveToLayer) RynSgmChangeLayer(RynElmGetSegment(dimension), options.layer);
        }
    }
}

PlacementOutcome RunPass(HostEvent event, const PassAxis& axis, const PlacementOptions& options) {
    const bool cursorMotion = RynEvtIsMouseMotion(event.code, event.handle) != 0;
    const int preview = RynSgmCreateSegment(1, 2);
    if (preview == kSegmentFailed) {
        RynMsgPutErrorMessage(options.segmentErrorMessage);
        return PlacementOutcome::SegmentFailure;
    }
    CreateSet(DimensionSet::Preview, axis, preview, options);
    if (cursorMotion) {
        return PlacementOutcome::PreviewOnly;
    }
    const int final = RynSgmCreateSegment(1, 0);
    if (final == kSegmentFailed) {
        // Without a segment there is nowhere to put the row; the user can pick again.
        RynMsgPutErrorMessage(options.segmentErrorMessage);
        return PlacementOutcome::SegmentFailure;
    }
    CreateSet(DimensionSet::Final, axis, final, options);
    return PlacementOutcome::FinalSetDone;
}

}  // namespace

PlacementOutcome PlaceXDimensions(HostEvent event, DrawingPoint position, const PlacementOptions& options) {
    return RunPass(event, XAxis(position), options);
}

PlacementOutcome PlaceYDimensions(HostEvent event, DrawingPoint position, const PlacementOptions& options) {
    return RunPass(event, YAxis(position), options);
}
