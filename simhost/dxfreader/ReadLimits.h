// Bounds against hostile files, for the reader as a whole.
#pragma once

#include <cstddef>

namespace dxfreader {

// Inserts within inserts: a model space insert is level 1.
inline constexpr int kMaxInsertDepth = 16;
// Entities, insert instances (each cell of an array counts), polyline vertices and every
// kTextBytesPerItem bytes of a text (copied into each instance of it), once every insert
// is expanded: about a gigabyte of drawing at most. Counted before anything is expanded.
inline constexpr long kMaxExpandedItems = 10'000'000;
inline constexpr long kTextBytesPerItem = 32;
// A file larger than this is not read at all.
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;

struct ReadLimits {
    int insertDepth = kMaxInsertDepth;
    long expandedItems = kMaxExpandedItems;
};

}  // namespace dxfreader
