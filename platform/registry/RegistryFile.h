// The stand-in registry's file: the tree as line-based text, written atomically.
#pragma once

#include "platform/registry/RegistryTree.h"

#include <string>

namespace registry_standin::detail {

// First line of every file; a file without it is refused.
inline constexpr char kFileHeader[] = "om-registry 1";

// The whole tree, parents before children, in name order.
std::string FormatTree(const Key& root);
// The tree a file holds, or null when the file is missing or malformed.
KeyPtr ReadTreeFile(const std::string& path);
// Temporary file beside the target, flushed, then renamed over it.
bool WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace registry_standin::detail
