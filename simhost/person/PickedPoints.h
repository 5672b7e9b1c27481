// How many points the person has picked in the command's current use, counted from
// the lines handed to the host: the first pick of a use is its origin, the picks after
// it are points until the first confirm, and a pick of a point already picked takes it
// out, as the command does with a re-picked point. The status line shows the count.
#pragma once

#include "simhost/scene/Scene.h"
#include "simhost/session/SessionScript.h"

#include <vector>

namespace simhost {

class PickedPoints {
public:
    // A new use of the command begins with the next line (the command is not running or
    // waits at its first step).
    void NewUse();
    // A line handed to the host; its picks, a pick-centres' centres among them. Whether
    // the step wanted points (the mask's point bit) before the line and after it: a confirm
    // that leaves a step of elements (shape indication) or comes to one is no end of the
    // points.
    void Handed(const SessionStep& step, const std::vector<ScenePoint>& centres, bool wantedPoints,
                bool wantsPoints);
    int Count() const { return static_cast<int>(points_.size()); }
    // The origin taken and no point picked yet.
    bool AwaitsFirstPoint() const { return phase_ == Phase::Points && points_.empty(); }

private:
    void Toggle(double x, double y);

    enum class Phase { Origin, Points, Rows };
    Phase phase_ = Phase::Origin;
    std::vector<ScenePoint> points_;
};

}  // namespace simhost
