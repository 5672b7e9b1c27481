#include "simhost/person/PickedPoints.h"

#include <algorithm>

namespace simhost {

void PickedPoints::NewUse() {
    phase_ = Phase::Origin;
    points_.clear();
}

void PickedPoints::Toggle(double x, double y) {
    const auto same = std::find_if(points_.begin(), points_.end(),
                                   [&](const ScenePoint& point) { return point.x == x && point.y == y; });
    if (same != points_.end())
        points_.erase(same);
    else
        points_.push_back({x, y});
}

void PickedPoints::Handed(const SessionStep& step, const std::vector<ScenePoint>& centres, bool wantedPoints,
                          bool wantsPoints) {
    switch (step.kind) {
        case SessionStep::Kind::Move:
        case SessionStep::Kind::Event:
        case SessionStep::Kind::Start:
            break;
        case SessionStep::Kind::Confirm:
            // At the origin step it opens the settings. At the first point prompt it switches
            // to shape indication, and there back to points, the origin kept; after points
            // it ends them.
            if (phase_ == Phase::Points && wantedPoints && wantsPoints) phase_ = Phase::Rows;
            break;
        case SessionStep::Kind::PickCentres:
            // At the origin step its first centre is the origin.
            for (const ScenePoint& centre : centres) {
                if (phase_ == Phase::Origin)
                    phase_ = Phase::Points;
                else if (phase_ == Phase::Points)
                    Toggle(centre.x, centre.y);
            }
            break;
        case SessionStep::Kind::Pick:
            if (phase_ == Phase::Points) {
                Toggle(step.x, step.y);
                break;
            }
            [[fallthrough]];
        default:
            // Any other line that reaches the command (a pick of a corner too) takes the
            // origin at the first step; past the points, nothing is counted.
            if (!step.DrivesCommand()) break;
            if (phase_ == Phase::Origin)
                phase_ = Phase::Points;
            else if (step.kind != SessionStep::Kind::Pick)
                phase_ = Phase::Rows;
            break;
    }
}

}  // namespace simhost
