#include "dimensioning/OrdinateFilter.h"

#include "dimensioning/PointTable.h"

#include <cmath>

namespace {

// Point k competes with every other picked point whose `shared` coordinate lies
// within the tolerance of its own; the one nearest to the row along `along` wins,
// and ties keep all.
int NeedsDimension(int k, double rowCoordinate, double PickedPoint::*shared, double PickedPoint::*along) {
    const int count = gPointTable.count;
    if (k < 1 || k > count) {
        return 0;  // names no picked point
    }
    const PickedPoint& point = gPointTable.slots[k];
    const double distance = std::fabs(rowCoordinate - point.*along);
    for (int j = 1; j <= count; ++j) {
        if (j == k) {
            continue;
        }
        const PickedPoint& candidate = gPointTable.slots[j];
        const double difference = point.*shared - candidate.*shared;
        const bool sharesCoordinate = difference >= -kSharingTolerance && difference <= kSharingTolerance;
        if (sharesCoordinate && std::fabs(rowCoordinate - candidate.*along) < distance) {
            return 0;
        }
    }
    return 1;
}

}  // namespace

int NeedsXDimension(int k, double placementY) {
    return NeedsDimension(k, placementY, &PickedPoint::x, &PickedPoint::y);
}

int NeedsYDimension(int k, double placementX) {
    return NeedsDimension(k, placementX, &PickedPoint::y, &PickedPoint::x);
}
