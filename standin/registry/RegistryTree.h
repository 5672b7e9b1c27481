// The stand-in registry's tree of keys and values (internal to the stand-in).
#pragma once

#include "platform/Registry.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace registry_standin::detail {

// Registry names compare case-insensitively (ASCII letters folded to upper
// case, as Windows does), a shorter name before a longer one it begins.
// Transparent: a map of names is searched with a view, no copy made.
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

struct NoCasePairLess {
    bool operator()(const std::pair<std::string, std::string>& a,
                    const std::pair<std::string, std::string>& b) const;
};

struct Value {
    std::string name;  // as created
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

struct Key;
using KeyPtr = std::shared_ptr<Key>;

struct Key {
    std::string path;  // from HKEY_CURRENT_USER, names as created; empty for the root
    std::map<std::string, KeyPtr, NoCaseLess> subkeys;
    std::map<std::string, Value, NoCaseLess> values;
    bool deleted = false;  // handles still open to it answer ERROR_KEY_DELETED
};

// The non-empty names of a backslash-separated path.
std::vector<std::string> SplitPath(const std::string& path);
// The same as views into the path, in a vector the caller keeps for reuse.
void SplitPathInto(std::string_view path, std::vector<std::string_view>& names);

// Marks the key and everything below it deleted.
void MarkDeleted(Key& key);

}  // namespace registry_standin::detail
