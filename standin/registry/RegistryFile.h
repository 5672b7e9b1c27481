// The stand-in registry's file: the tree as line-based text, written whole (AtomicFile.h).
#pragma once

#include "standin/registry/RegistryFileError.h"
#include "standin/registry/RegistryTree.h"

#include <string>
#include <string_view>

namespace registry_standin::detail {

// First line of every file; a file without it is refused.
inline constexpr char kFileHeader[] = "om-registry 1";

// Bytes between double quotes as the file writes them: 0x20..0x7E except '"'
// and '%' as they are, every other byte as %XX.
std::string QuoteBytes(std::string_view bytes);
// The whole tree, parents before children, in name order.
std::string FormatTree(const Key& root);
// The key at path below root, made with its parents when missing; null, with what is
// wrong in `problem`, when a name is longer than a key name can be.
KeyPtr MakeKey(const KeyPtr& root, const std::string& path, std::string& problem);
// The tree a file's text holds; null, with the line and what is wrong in
// `error`, when the text is malformed.
KeyPtr ParseTreeText(std::string_view text, FileError& error);

}  // namespace registry_standin::detail
