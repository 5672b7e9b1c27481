// The in-memory registry behind RegistryStandIn.h. Limits and answers follow
// what Wine's advapi32 does (checked with the registry tests under Wine).
#include "standin/registry/RegistryStandIn.h"

#include "standin/atomicfile/AtomicFile.h"
#include "standin/registry/RegistryFile.h"
#include "standin/registry/RegistryTree.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using registry_standin::detail::Key;
using registry_standin::detail::KeyPtr;
using registry_standin::detail::NoCaseLess;
using registry_standin::detail::Value;

// The ANSI functions convert the path into a buffer of MAX_PATH + 1 wide
// characters; a longer path does not fit.
constexpr std::size_t kMaxAnsiPath = 260;
// Both length limits are inclusive and exclude the terminating NUL. The key limit applies to each
// name between backslashes, not to the whole path: 255 characters pass, 256 are refused.
constexpr std::size_t kMaxKeyNameLength = 255;
constexpr std::size_t kMaxValueNameLength = 16383;
constexpr LONG kErrorBadPathname = 161;
constexpr LONG kErrorNoAccess = 998;

// The shared pointer keeps a deleted key's memory alive until the handle is closed, so Resolve can
// still read its deleted flag. The access bits are stored after KeyAccess has expanded them.
struct Handle {
    KeyPtr key;
    REGSAM access = 0;
};

// The key a subkey path last led to from a base key: the plug-in opens one key
// over and over. It stands while that key is not deleted: keys never move, and
// deleting a key marks everything below it deleted too.
struct LastWalk {
    // Only compared by address, never followed, so it needs no ownership.
    const Key* base = nullptr;
    // The path exactly as the caller spelled it. Another spelling of the same key just misses and
    // takes the ordinary walk.
    std::string subKey;
    // Owning, so the deleted flag can still be read after the tree has dropped the key.
    KeyPtr key;
};

// Everything here is guarded by the mutex. The exported functions take it once and the helpers
// expect it held; it is not recursive, so a helper must not lock it again.
struct State {
    std::mutex mutex;
    KeyPtr root = std::make_shared<Key>();
    // Open handles by id; a few at a time, so a vector beats a map.
    std::vector<std::pair<uintptr_t, Handle>> handles;
    // Ids run 0x1000, 0x1004, 0x1008 and are not handed out again after a close, so a stale handle
    // gets ERROR_INVALID_HANDLE instead of reaching another key.
    uintptr_t nextHandle = 0x1000;
    std::set<std::string, NoCaseLess> failOpen;
    std::set<std::string, NoCaseLess> failCreate;
    std::set<std::pair<std::string, std::string>, registry_standin::detail::NoCasePairLess> failSet;
    bool scribble = false;
    // The views point into the caller's path string, so they mean nothing once the call returns.
    std::vector<std::string_view> names;  // a subkey path's names, reused by every call
    LastWalk last;
};

State& TheState() {
    static State state;
    return state;
}

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// The iterator is good only until the vector changes: NewHandle may reallocate it and RegCloseKey
// moves entries.
std::vector<std::pair<uintptr_t, Handle>>::iterator FindHandle(State& s, HKEY hKey) {
    const auto id = reinterpret_cast<uintptr_t>(hKey);
    return std::find_if(s.handles.begin(), s.handles.end(),
                        [id](const auto& entry) { return entry.first == id; });
}

// Resolves a handle to its key; HKEY_CURRENT_USER is the root with full access.
// The pointer is the tree's or the handle's own, good while the lock is held: no
// reference counting on the way.
LONG Resolve(State& s, HKEY hKey, REGSAM needed, const KeyPtr*& key) {
    if (hKey == HKEY_CURRENT_USER) {
        key = &s.root;
        return ERROR_SUCCESS;
    }
    auto it = FindHandle(s, hKey);
    if (it == s.handles.end()) return ERROR_INVALID_HANDLE;
    if (it->second.key->deleted) return ERROR_KEY_DELETED;
    // Every needed bit must be held. With needed 0 the test always passes, which is how opening,
    // creating and deleting accept a handle with any rights.
    if ((it->second.access & needed) != needed) return ERROR_ACCESS_DENIED;
    key = &it->second.key;
    return ERROR_SUCCESS;
}

// Splits a subkey path into its names: consecutive and trailing backslashes
// are ignored, a leading one is refused, as the real registry does.
LONG SplitSubKey(LPCSTR subKey, std::vector<std::string_view>& names) {
    // Cleared before any return, so a null path yields no names, which callers take as the base
    // key itself, and not the names of an earlier call.
    names.clear();
    if (subKey == nullptr) return ERROR_SUCCESS;
    const std::size_t length = std::strlen(subKey);
    // 260 characters pass and 261 do not. This comes before the backslash test, so an overlong
    // path with a leading backslash reports ERROR_MORE_DATA.
    if (length > kMaxAnsiPath) return ERROR_MORE_DATA;
    if (subKey[0] == '\\') return kErrorBadPathname;
    registry_standin::detail::SplitPathInto(std::string_view(subKey, length), names);
    for (const auto& name : names) {
        if (name.size() > kMaxKeyNameLength) return ERROR_INVALID_PARAMETER;
    }
    return ERROR_SUCCESS;
}

// No separator is put before the first name when base is empty: "" with A and B gives A\B, while
// Software with A and B gives Software\A\B. Key paths and fault paths are both built here, so they
// compare alike.
template <typename Names>
std::string JoinPath(const std::string& base, const Names& names) {
    std::string path = base;
    for (const auto& name : names) {
        if (!path.empty()) path += '\\';
        path += name;
    }
    return path;
}

// Whether a fault names the key at base\names; the path is only made when some fault is set.
template <typename Faults>
bool Faulted(const Faults& faults, const std::string& base, const std::vector<std::string_view>& names) {
    return !faults.empty() && faults.count(JoinPath(base, names)) != 0;
}

// The key that hKey names, and the names of the subkey path below it (in s.names).
LONG ResolveSubKey(State& s, HKEY hKey, LPCSTR subKey, const KeyPtr*& key) {
    if (LONG rc = Resolve(s, hKey, 0, key); rc != ERROR_SUCCESS) return rc;
    return SplitSubKey(subKey, s.names);
}

// The key the same path led to last time, when it still stands; null otherwise.
// Only for a walk that no fault can refuse.
const KeyPtr* WalkedBefore(const State& s, const KeyPtr& base, LPCSTR subKey) {
    const LastWalk& last = s.last;
    // The deleted flag is tested before the address: a base leaves the tree only by deletion,
    // which marks the remembered key too, so a new key at a reused address cannot match.
    if (!last.key || last.key->deleted || last.base != base.get() || subKey == nullptr) return nullptr;
    return last.subKey == subKey ? &last.key : nullptr;
}

// Opening and creating share this one entry, so a path just created also answers the next open of
// it.
void RememberWalk(State& s, const KeyPtr& base, LPCSTR subKey, const KeyPtr& key) {
    if (subKey == nullptr) return;
    s.last.base = base.get();
    s.last.subKey = subKey;
    s.last.key = key;
}

// Generic rights and MAXIMUM_ALLOWED as the registry maps them for keys.
REGSAM KeyAccess(REGSAM desired) {
    constexpr REGSAM kGenericRead = 0x80000000u;
    constexpr REGSAM kGenericWrite = 0x40000000u;
    constexpr REGSAM kGenericAll = 0x10000000u;
    constexpr REGSAM kMaximumAllowed = 0x02000000u;
    // The requested bits stay and the mapped ones are added: 0x80000000 becomes 0x80020019, which
    // includes KEY_QUERY_VALUE but not KEY_SET_VALUE, so such a handle can read values and not set
    // them.
    REGSAM access = desired;
    if (desired & kGenericRead) access |= KEY_READ;
    if (desired & kGenericWrite) access |= KEY_WRITE;
    if (desired & (kGenericAll | kMaximumAllowed)) access |= KEY_ALL_ACCESS;
    return access;
}

// The key is taken by value on purpose: for an empty subkey path the caller's reference points
// into s.handles itself, and emplace_back may move that storage.
HKEY NewHandle(State& s, KeyPtr key, REGSAM access) {
    const uintptr_t id = s.nextHandle;
    s.handles.emplace_back(id, Handle{std::move(key), KeyAccess(access)});
    s.nextHandle += 4;
    return reinterpret_cast<HKEY>(id);
}

// Copies a value's data the way RegQueryValueExA and RegEnumValueA do.
LONG CopyData(const State& s, const Value& value, LPDWORD type, LPBYTE data, LPDWORD size) {
    const DWORD needed = static_cast<DWORD>(value.data.size());
    LONG result = ERROR_SUCCESS;
    // Callers have already refused data without size, so size can be read here. A buffer that is
    // too small is left untouched, but type and size are still reported below so the caller can
    // retry.
    if (data != nullptr) {
        if (needed > *size) {
            result = ERROR_MORE_DATA;
        } else {
            std::copy(value.data.begin(), value.data.end(), data);
            // Counts the added NUL, which the reported size leaves out. A REG_SZ of 3 bytes
            // without its NUL, read into 8 bytes, fills bytes 0 to 2, puts the NUL in byte 3 and
            // reports 3; into exactly 3 bytes it succeeds with no NUL.
            DWORD used = needed;
            // Windows terminates a string stored without its NUL when there is room.
            if (IsStringType(value.type) && needed > 0 && value.data.back() != 0 && needed < *size) {
                data[used++] = 0;
            }
            // Must run before *size is overwritten below, since it still holds the buffer's
            // capacity here. In the 8-byte example, bytes 4 to 7 become 0xCC.
            if (s.scribble) std::fill(data + used, data + *size, BYTE{0xCC});
        }
    }
    if (type != nullptr) *type = value.type;
    if (size != nullptr) *size = needed;
    return result;
}

}  // namespace

LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired, PHKEY phkResult) {
    // Strings, vectors and shared pointers can throw, and callers of this API expect only return
    // codes, so anything thrown ends as ERROR_OUTOFMEMORY here and in the other Reg functions.
    try {
        if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
        *phkResult = nullptr;
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        const KeyPtr* base = nullptr;
        if (LONG rc = Resolve(s, hKey, 0, base); rc != ERROR_SUCCESS) return rc;
        // A match also skips the path checks below, because a path is remembered only after it has
        // passed them.
        if (const KeyPtr* known = s.failOpen.empty() ? WalkedBefore(s, *base, lpSubKey) : nullptr) {
            *phkResult = NewHandle(s, *known, samDesired);
            return ERROR_SUCCESS;
        }
        if (LONG rc = SplitSubKey(lpSubKey, s.names); rc != ERROR_SUCCESS) return rc;
        // Tested before the walk, so a faulted path is denied even when no such key exists.
        if (Faulted(s.failOpen, (*base)->path, s.names)) return ERROR_ACCESS_DENIED;
        const KeyPtr* key = base;
        for (const auto& name : s.names) {
            const auto& subkeys = (*key)->subkeys;
            auto it = subkeys.find(name);
            if (it == subkeys.end()) return ERROR_FILE_NOT_FOUND;
            key = &it->second;
        }
        // Must come before NewHandle: base, and key when the path is empty, may point into
        // s.handles, which NewHandle can reallocate.
        RememberWalk(s, *base, lpSubKey, *key);
        *phkResult = NewHandle(s, *key, samDesired);
        return ERROR_SUCCESS;
    } catch (...) {
        return ERROR_OUTOFMEMORY;
    }
}

LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData) {
    try {
        if (lpReserved != nullptr || (lpData != nullptr && lpcbData == nullptr))
            return ERROR_INVALID_PARAMETER;
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        const KeyPtr* key = nullptr;
        if (LONG rc = Resolve(s, hKey, KEY_QUERY_VALUE, key); rc != ERROR_SUCCESS) return rc;
        const auto& values = (*key)->values;
        // A null name and an empty one both mean the key's default value, stored under the empty
        // name.
        auto it = values.find(std::string_view(lpValueName == nullptr ? "" : lpValueName));
        if (it == values.end()) return ERROR_FILE_NOT_FOUND;
        return CopyData(s, it->second, lpType, lpData, lpcbData);
    } catch (...) {
        return ERROR_OUTOFMEMORY;
    }
}

LONG RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR /*lpClass*/, DWORD /*dwOptions*/,
                     REGSAM samDesired, const LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, PHKEY phkResult,
                     LPDWORD lpdwDisposition) {
    try {
        if (phkResult == nullptr || Reserved != 0) return ERROR_INVALID_PARAMETER;
        *phkResult = nullptr;
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        const KeyPtr* base = nullptr;
        if (LONG rc = Resolve(s, hKey, 0, base); rc != ERROR_SUCCESS) return rc;
        if (const KeyPtr* known = s.failCreate.empty() ? WalkedBefore(s, *base, lpSubKey) : nullptr) {
            *phkResult = NewHandle(s, *known, samDesired);
            if (lpdwDisposition != nullptr) *lpdwDisposition = REG_OPENED_EXISTING_KEY;
            return ERROR_SUCCESS;
        }
        if (LONG rc = SplitSubKey(lpSubKey, s.names); rc != ERROR_SUCCESS) return rc;
        // Only the full path is tested, before anything is made. A fault on A does not stop the
        // creation of A\B, which makes A on the way if it is missing.
        if (Faulted(s.failCreate, (*base)->path, s.names)) return ERROR_ACCESS_DENIED;
        const KeyPtr* key = base;
        // Ends up describing the last name of the path. With A present, creating A\B reports a new
        // key; with no names at all the base key is reported as existing.
        bool created = false;
        for (const auto& name : s.names) {
            Key& parent = **key;
            auto it = parent.subkeys.find(name);
            if (it == parent.subkeys.end()) {
                auto child = std::make_shared<Key>();
                child->path = JoinPath(parent.path, std::initializer_list<std::string_view>{name});
                // The map needs its own copy of the name, since the view points into the caller's
                // string.
                it = parent.subkeys.emplace(std::string(name), std::move(child)).first;
                created = true;
            } else {
                created = false;
            }
            key = &it->second;
        }
        RememberWalk(s, *base, lpSubKey, *key);
        *phkResult = NewHandle(s, *key, samDesired);
        if (lpdwDisposition != nullptr)
            *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    } catch (...) {
        return ERROR_OUTOFMEMORY;
    }
}

LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD /*Reserved*/, DWORD dwType, const BYTE* lpData,
                    DWORD cbData) {
    try {
        // Null data with a count of zero is accepted and stores an empty value.
        if (lpData == nullptr && cbData != 0) return kErrorNoAccess;
        const std::string_view name(lpValueName == nullptr ? "" : lpValueName);
        if (name.size() > kMaxValueNameLength) return ERROR_INVALID_PARAMETER;
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        const KeyPtr* found = nullptr;
        if (LONG rc = Resolve(s, hKey, KEY_SET_VALUE, found); rc != ERROR_SUCCESS) return rc;
        Key& key = **found;
        // Tested before the value is touched, so a refused write leaves the old type and data in
        // place.
        if (!s.failSet.empty() && s.failSet.count({key.path, std::string(name)}) != 0)
            return ERROR_ACCESS_DENIED;
        auto it = key.values.find(name);
        if (it == key.values.end()) {
            // The name is stored twice: as the map's key for lookups and in the Value, from which
            // RegEnumValueA returns it.
            key.values.emplace(std::string(name),
                               Value{std::string(name), dwType, std::vector<BYTE>(lpData, lpData + cbData)});
        } else {
            // The value keeps the name it was created with.
            it->second.type = dwType;
            it->second.data.assign(lpData, lpData + cbData);
        }
        return ERROR_SUCCESS;
    } catch (...) {
        return ERROR_OUTOFMEMORY;
    }
}

LONG RegCloseKey(HKEY hKey) {
    try {
        if (hKey == HKEY_CURRENT_USER) return ERROR_SUCCESS;
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = FindHandle(s, hKey);
        // The key is not looked at, so a handle to a deleted key can still be closed.
        if (it == s.handles.end()) return ERROR_INVALID_HANDLE;
        *it = std::move(s.handles.back());
        // The last entry has been moved into the gap, which is fine because handles are found by
        // id and their order carries no meaning.
        s.handles.pop_back();
        return ERROR_SUCCESS;
    } catch (...) {
        return ERROR_OUTOFMEMORY;
    }
}

LONG RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                   LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    try {
        if (lpValueName == nullptr || lpcchValueName == nullptr || lpReserved != nullptr ||
            (lpData != nullptr && lpcbData == nullptr)) {
            return ERROR_INVALID_PARAMETER;
        }
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        const KeyPtr* key = nullptr;
        if (LONG rc = Resolve(s, hKey, KEY_QUERY_VALUE, key); rc != ERROR_SUCCESS) return rc;
        const auto& values = (*key)->values;
        // The index counts in the map's order, so adding a value between two calls can shift the
        // ones after it.
        if (dwIndex >= values.size()) return ERROR_NO_MORE_ITEMS;
        const Value& value = std::next(values.begin(), dwIndex)->second;
        // On input the count includes room for the NUL: the name abc needs 4, and 3 gives
        // ERROR_MORE_DATA with the count unchanged.
        if (value.name.size() >= *lpcchValueName) return ERROR_MORE_DATA;
        // Checked before the name is written, so a short data buffer changes nothing but the
        // reported size.
        if (lpData != nullptr && value.data.size() > *lpcbData) {
            *lpcbData = static_cast<DWORD>(value.data.size());
            return ERROR_MORE_DATA;
        }
        std::memcpy(lpValueName, value.name.c_str(), value.name.size() + 1);
        *lpcchValueName = static_cast<DWORD>(value.name.size());
        return CopyData(s, value, lpType, lpData, lpcbData);
    } catch (...) {
        return ERROR_OUTOFMEMORY;
    }
}

LONG RegDeleteTreeA(HKEY hKey, LPCSTR lpSubKey) {
    try {
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        const KeyPtr* found = nullptr;
        if (LONG rc = ResolveSubKey(s, hKey, lpSubKey, found); rc != ERROR_SUCCESS) return rc;
        Key* key = found->get();
        const std::vector<std::string_view>& names = s.names;
        if (names.empty()) {
            // An empty path empties the key but keeps it, so handles to it go on working while
            // handles to keys below it get ERROR_KEY_DELETED. Marking has to precede clear(),
            // which drops the tree's hold on the children.
            for (auto& [name, child] : key->subkeys) registry_standin::detail::MarkDeleted(*child);
            key->subkeys.clear();
            key->values.clear();
            return ERROR_SUCCESS;
        }
        Key* parent = nullptr;
        for (const auto& name : names) {
            auto it = key->subkeys.find(name);
            if (it == key->subkeys.end()) return ERROR_FILE_NOT_FOUND;
            parent = key;
            key = it->second.get();
        }
        // Marked before the erase, which may release the last reference and leave this raw pointer
        // dangling. The mark also retires a remembered walk to this key or below it.
        registry_standin::detail::MarkDeleted(*key);
        parent->subkeys.erase(parent->subkeys.find(names.back()));
        return ERROR_SUCCESS;
    } catch (...) {
        return ERROR_OUTOFMEMORY;
    }
}

namespace registry_standin {

void Clear() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Open handles are not closed: they report ERROR_KEY_DELETED from now on and still count in
    // OpenHandleCount until the caller closes them.
    detail::MarkDeleted(*s.root);
    s.root = std::make_shared<Key>();
    s.last = LastWalk();
    s.failOpen.clear();
    s.failCreate.clear();
    s.failSet.clear();
    s.scribble = false;
}

bool LoadFromFile(const std::string& path) {
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        std::ostringstream text;
        // An empty file sets the fail bit on text, not on in, so it goes on as empty text and the
        // parser decides.
        text << in.rdbuf();
        if (in.bad()) return false;
        FileError ignored;
        return LoadFromText(text.str(), ignored);
    } catch (...) {
        return false;
    }
}

bool LoadFromText(std::string_view text, FileError& error) {
    try {
        // Parsed before the lock is taken and before the state is touched, so malformed text
        // leaves the current tree as it was. Unlike Clear, a successful load keeps the faults and
        // the scribble setting.
        KeyPtr tree = detail::ParseTreeText(text, error);
        if (!tree) return false;
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        detail::MarkDeleted(*s.root);
        s.root = std::move(tree);
        s.last = LastWalk();
        return true;
    } catch (...) {
        error = {0, "out of memory"};
        return false;
    }
}

bool SaveToFile(const std::string& path, std::string* reason) {
    try {
        std::string text;
        {
            // The lock covers only the formatting. The text is a consistent snapshot, and registry
            // calls on other threads do not wait for the disk.
            State& s = TheState();
            std::lock_guard<std::mutex> lock(s.mutex);
            text = detail::FormatTree(*s.root);
        }
        return atomic_file::WriteFileAtomically(path, text, reason);
    } catch (...) {
        if (reason != nullptr) *reason = "out of memory";
        return false;
    }
}

void FailOpenKey(const std::string& keyPath) {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Split and joined again to get the form that Key::path has, so a doubled backslash between
    // names does not keep the fault from matching. The key need not exist yet.
    s.failOpen.insert(JoinPath({}, detail::SplitPath(keyPath)));
}

void FailCreateKey(const std::string& keyPath) {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.failCreate.insert(JoinPath({}, detail::SplitPath(keyPath)));
}

void FailSetValue(const std::string& keyPath, const std::string& valueName) {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // An empty valueName faults the default value, since RegSetValueExA turns a null name into the
    // empty one.
    s.failSet.insert({JoinPath({}, detail::SplitPath(keyPath)), valueName});
}

void SetScribbleBeyondData(bool on) {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.scribble = on;
}

// Keys, values and open handles stay. With the fault sets empty again, opening and creating can go
// back to using the remembered walk.
void ClearFaults() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.failOpen.clear();
    s.failCreate.clear();
    s.failSet.clear();
    s.scribble = false;
}

std::size_t OpenHandleCount() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Includes handles whose key has been deleted. HKEY_CURRENT_USER itself has no entry, but a
    // handle opened on it with an empty path does.
    return s.handles.size();
}

}  // namespace registry_standin
