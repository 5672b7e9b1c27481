// The powers of five of the shortest-digits writer (scripts/make-shortest-tables.py).
#pragma once

#include <cstdint>

namespace simhost::numbers::shortest {

constexpr int kPowerBits = 125;
constexpr int kPowersOfFiveCount = 326;
constexpr int kInversePowersOfFiveCount = 292;
// Low half first.
extern const uint64_t kPowersOfFive[kPowersOfFiveCount][2];
extern const uint64_t kInversePowersOfFive[kInversePowersOfFiveCount][2];

}  // namespace simhost::numbers::shortest
