// Which picked points get an ordinate dimension for a given row position.
#pragma once

inline constexpr double kSharingTolerance = 0.000001;

// 1 when picked point k gets an X-axis dimension for a row at placementY, else 0.
int NeedsXDimension(int k, double placementY);
// 1 when picked point k gets a Y-axis dimension for a row at placementX, else 0.
int NeedsYDimension(int k, double placementX);
