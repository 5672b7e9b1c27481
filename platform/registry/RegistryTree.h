// The stand-in registry's tree of keys and values (internal to the stand-in).
#pragma once

#include "platform/registry/RegistryStandIn.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace registry_standin::detail {

// Registry names compare case-insensitively (ASCII letters folded to upper
// case, as Windows does), a shorter name before a longer one it begins.
struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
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

// Marks the key and everything below it deleted.
void MarkDeleted(Key& key);

}  // namespace registry_standin::detail
