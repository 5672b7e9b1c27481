// Bounds against hostile files, for the reader as a whole.
#pragma once

#include <cstddef>

namespace drawing {

// Inserts within inserts: a model space insert is level 1.
inline constexpr int kMaxInsertDepth = 16;
// Entities, insert instances (each cell of an array counts) and polyline vertices, once
// every insert is expanded: a few hundred megabytes of drawing at most.
inline constexpr long kMaxExpandedItems = 10'000'000;
// A file larger than this is not read at all.
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;

struct ReadLimits {
    int insertDepth = kMaxInsertDepth;
    long expandedItems = kMaxExpandedItems;
};

}  // namespace drawing
