// The in-memory registry behind RegistryStandIn.h. Limits and answers follow
// what Wine's advapi32 does (checked with the registry tests under Wine).
#include "platform/registry/RegistryStandIn.h"

#include "platform/registry/RegistryFile.h"
#include "platform/registry/RegistryTree.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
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
// Applies to each name of a path, not to the path as a whole.
constexpr std::size_t kMaxKeyNameLength = 255;
// Checked when a value is set: 16383 characters pass, 16384 give ERROR_INVALID_PARAMETER.
constexpr std::size_t kMaxValueNameLength = 16383;
constexpr LONG kErrorBadPathname = 161;
// The answer of RegSetValueExA to null data with a size other than zero.
constexpr LONG kErrorNoAccess = 998;

// What an HKEY handed out here stands for. It shares ownership of the key, so a key removed from
// the tree stays in memory until its last handle is closed. access holds the rights after
// KeyAccess has expanded them.
struct Handle {
    KeyPtr key;
    REGSAM access = 0;
};

// Everything the functions below share; the mutex must be held for any use of the other members.
// The fail sets hold full paths from the root in the form JoinPath makes, which is also the form
// of Key::path, so the two can be compared. Handle numbers start above zero, so a valid handle is
// never null.
struct State {
    std::mutex mutex;
    KeyPtr root = std::make_shared<Key>();
    std::map<uintptr_t, Handle> handles;
    uintptr_t nextHandle = 0x1000;
    std::set<std::string, NoCaseLess> failOpen;
    std::set<std::string, NoCaseLess> failCreate;
    std::set<std::pair<std::string, std::string>, registry_standin::detail::NoCasePairLess> failSet;
    bool scribble = false;
};

// Built on first use, which the language makes thread-safe, so a call during static initialization
// works too. The caller takes the lock.
State& TheState() {
    static State state;
    return state;
}

// The types for which CopyData may add a closing NUL; other data is handed out exactly as stored.
bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// Resolves a handle to its key; HKEY_CURRENT_USER is the root with full access.
LONG Resolve(State& s, HKEY hKey, REGSAM needed, KeyPtr& key) {
    if (hKey == HKEY_CURRENT_USER) {
        key = s.root;
        return ERROR_SUCCESS;
    }
    auto it = s.handles.find(reinterpret_cast<uintptr_t>(hKey));
    if (it == s.handles.end()) return ERROR_INVALID_HANDLE;
    // Tested before the rights, so a handle to a deleted key answers ERROR_KEY_DELETED whatever it
    // was opened with.
    if (it->second.key->deleted) return ERROR_KEY_DELETED;
    // Every needed bit must be there. A handle opened with KEY_READ (0x20019) lacks KEY_SET_VALUE
    // (0x2) and is refused for writing; needed 0 accepts any handle.
    if ((it->second.access & needed) != needed) return ERROR_ACCESS_DENIED;
    key = it->second.key;
    return ERROR_SUCCESS;
}

// Splits a subkey path into its names: consecutive and trailing backslashes
// are ignored, a leading one is refused, as the real registry does.
LONG SplitSubKey(LPCSTR subKey, std::vector<std::string>& names) {
    names.clear();
    // No path means the key itself, which callers see as an empty list of names.
    if (subKey == nullptr) return ERROR_SUCCESS;
    const std::size_t length = std::strlen(subKey);
    // 260 characters pass, 261 do not. The length is tested first, so an overlong path with a
    // leading backslash answers ERROR_MORE_DATA.
    if (length > kMaxAnsiPath) return ERROR_MORE_DATA;
    if (subKey[0] == '\\') return kErrorBadPathname;
    names = registry_standin::detail::SplitPath(std::string(subKey, length));
    for (const auto& name : names) {
        if (name.size() > kMaxKeyNameLength) return ERROR_INVALID_PARAMETER;
    }
    return ERROR_SUCCESS;
}

// An empty base, the root's path, adds no leading backslash: "" with Software and Foo gives
// Software\Foo.
std::string JoinPath(const std::string& base, const std::vector<std::string>& names) {
    std::string path = base;
    for (const auto& name : names) {
        if (!path.empty()) path += '\\';
        path += name;
    }
    return path;
}

// The key that hKey names, and the names of the subkey path below it.
LONG ResolveSubKey(State& s, HKEY hKey, LPCSTR subKey, KeyPtr& key, std::vector<std::string>& names) {
    // Asks for no particular right, so opening, creating and deleting below a handle do not depend
    // on the access it was opened with. A bad handle is reported before a bad path.
    if (LONG rc = Resolve(s, hKey, 0, key); rc != ERROR_SUCCESS) return rc;
    return SplitSubKey(subKey, names);
}

// Generic rights and MAXIMUM_ALLOWED as the registry maps them for keys.
REGSAM KeyAccess(REGSAM desired) {
    constexpr REGSAM kGenericRead = 0x80000000u;
    constexpr REGSAM kGenericWrite = 0x40000000u;
    constexpr REGSAM kGenericAll = 0x10000000u;
    constexpr REGSAM kMaximumAllowed = 0x02000000u;
    // The specific bits are added because Resolve tests only those: generic read, 0x80000000,
    // becomes 0x80020019.
    REGSAM access = desired;
    if (desired & kGenericRead) access |= KEY_READ;
    if (desired & kGenericWrite) access |= KEY_WRITE;
    if (desired & (kGenericAll | kMaximumAllowed)) access |= KEY_ALL_ACCESS;
    return access;
}

// Numbers only go up, 0x1000, 0x1004 and so on, so a closed handle is not mistaken for a newer
// one. The caller holds the lock.
HKEY NewHandle(State& s, KeyPtr key, REGSAM access) {
    const uintptr_t id = s.nextHandle;
    s.handles.emplace(id, Handle{std::move(key), KeyAccess(access)});
    s.nextHandle += 4;
    return reinterpret_cast<HKEY>(id);
}

// Copies a value's data the way RegQueryValueExA and RegEnumValueA do.
LONG CopyData(const State& s, const Value& value, LPDWORD type, LPBYTE data, LPDWORD size) {
    const DWORD needed = static_cast<DWORD>(value.data.size());
    LONG result = ERROR_SUCCESS;
    if (data != nullptr) {
        // size must not be null when data is given; both callers check that. If the buffer is too
        // small nothing is copied, but type and the needed size are still answered.
        if (needed > *size) {
            result = ERROR_MORE_DATA;
        } else {
            std::copy(value.data.begin(), value.data.end(), data);
            DWORD used = needed;
            // Windows terminates a string stored without its NUL when there is room.
            if (IsStringType(value.type) && needed > 0 && value.data.back() != 0 && needed < *size) {
                data[used++] = 0;
            }
            // Needs the buffer size the caller passed in, so it must run before *size is
            // overwritten below.
            if (s.scribble) std::fill(data + used, data + *size, BYTE{0xCC});
        }
    }
    if (type != nullptr) *type = value.type;
    // The stored size, without an added NUL: abc stored as three REG_SZ bytes and read into ten
    // writes four bytes and answers 3.
    if (size != nullptr) *size = needed;
    return result;
}

}  // namespace

// Walks the path name by name and creates nothing. The requested access is recorded in the handle,
// not checked against the key. An empty path gives a further handle to the same key, which needs
// its own RegCloseKey.
LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired, PHKEY phkResult) {
    try {
        if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
        *phkResult = nullptr;
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        KeyPtr key;
        std::vector<std::string> names;
        if (LONG rc = ResolveSubKey(s, hKey, lpSubKey, key, names); rc != ERROR_SUCCESS) return rc;
        // Comes before the walk, so a path set to fail answers ERROR_ACCESS_DENIED even when no
        // such key exists.
        if (s.failOpen.count(JoinPath(key->path, names)) != 0) return ERROR_ACCESS_DENIED;
        for (const auto& name : names) {
            auto it = key->subkeys.find(name);
            if (it == key->subkeys.end()) return ERROR_FILE_NOT_FOUND;
            key = it->second;
        }
        *phkResult = NewHandle(s, std::move(key), samDesired);
        return ERROR_SUCCESS;
    } catch (...) {
        // Exceptions stop here, as callers of this C-style interface expect only an error code.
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
        KeyPtr key;
        if (LONG rc = Resolve(s, hKey, KEY_QUERY_VALUE, key); rc != ERROR_SUCCESS) return rc;
        // A null name means the value with the empty name, as in RegSetValueExA.
        auto it = key->values.find(lpValueName == nullptr ? std::string() : std::string(lpValueName));
        if (it == key->values.end()) return ERROR_FILE_NOT_FOUND;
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
        KeyPtr key;
        std::vector<std::string> names;
        if (LONG rc = ResolveSubKey(s, hKey, lpSubKey, key, names); rc != ERROR_SUCCESS) return rc;
        // Tests the full path before the loop, so a refused call leaves no parent keys behind. A
        // parent of the path that is set to fail does not stop the call.
        if (s.failCreate.count(JoinPath(key->path, names)) != 0) return ERROR_ACCESS_DENIED;
        bool created = false;
        for (const auto& name : names) {
            auto it = key->subkeys.find(name);
            if (it == key->subkeys.end()) {
                auto child = std::make_shared<Key>();
                child->path = JoinPath(key->path, {name});
                it = key->subkeys.emplace(name, std::move(child)).first;
                created = true;
            } else {
                // The flag follows the last name only. With Software present and Foo missing,
                // Software\Foo ends with true and answers REG_CREATED_NEW_KEY; an empty path
                // leaves it false.
                created = false;
            }
            key = it->second;
        }
        *phkResult = NewHandle(s, std::move(key), samDesired);
        if (lpdwDisposition != nullptr)
            *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    } catch (...) {
        return ERROR_OUTOFMEMORY;
    }
}

// Stores the bytes as given, without checking them against the type or adding a NUL; CopyData sees
// to that on reading.
LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD /*Reserved*/, DWORD dwType, const BYTE* lpData,
                    DWORD cbData) {
    try {
        if (lpData == nullptr && cbData != 0) return kErrorNoAccess;
        const std::string name = lpValueName == nullptr ? std::string() : std::string(lpValueName);
        if (name.size() > kMaxValueNameLength) return ERROR_INVALID_PARAMETER;
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        KeyPtr key;
        if (LONG rc = Resolve(s, hKey, KEY_SET_VALUE, key); rc != ERROR_SUCCESS) return rc;
        // Only after the handle and its rights have passed, so those errors take precedence over a
        // set fault.
        if (s.failSet.count({key->path, name}) != 0) return ERROR_ACCESS_DENIED;
        Value value{name, dwType, std::vector<BYTE>(lpData, lpData + cbData)};
        auto it = key->values.find(name);
        if (it == key->values.end()) {
            key->values.emplace(name, std::move(value));
        } else {
            // The value keeps the name it was created with.
            it->second.type = value.type;
            it->second.data = std::move(value.data);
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
        // Looks in the table without Resolve, so a handle to a deleted key can still be closed. A
        // second close answers ERROR_INVALID_HANDLE.
        return s.handles.erase(reinterpret_cast<uintptr_t>(hKey)) != 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
    } catch (...) {
        return ERROR_OUTOFMEMORY;
    }
}

// dwIndex counts in the order of the key's value map, not the order of creation, so adding a value
// between calls can shift the ones not yet listed.
LONG RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                   LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    try {
        if (lpValueName == nullptr || lpcchValueName == nullptr || lpReserved != nullptr ||
            (lpData != nullptr && lpcbData == nullptr)) {
            return ERROR_INVALID_PARAMETER;
        }
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        KeyPtr key;
        if (LONG rc = Resolve(s, hKey, KEY_QUERY_VALUE, key); rc != ERROR_SUCCESS) return rc;
        if (dwIndex >= key->values.size()) return ERROR_NO_MORE_ITEMS;
        const Value& value = std::next(key->values.begin(), dwIndex)->second;
        // The capacity must include the NUL: abc needs 4, and 3 answers ERROR_MORE_DATA with the
        // caller's length unchanged.
        if (value.name.size() >= *lpcchValueName) return ERROR_MORE_DATA;
        // Tested before the name is copied, so a data buffer that is too small leaves the name
        // buffer untouched.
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
        KeyPtr key;
        std::vector<std::string> names;
        if (LONG rc = ResolveSubKey(s, hKey, lpSubKey, key, names); rc != ERROR_SUCCESS) return rc;
        // Without a subkey path the key itself stays and is only emptied, so hKey remains usable
        // while handles to its subkeys do not.
        if (names.empty()) {
            for (auto& [name, child] : key->subkeys) registry_standin::detail::MarkDeleted(*child);
            key->subkeys.clear();
            key->values.clear();
            return ERROR_SUCCESS;
        }
        KeyPtr parent;
        for (const auto& name : names) {
            auto it = key->subkeys.find(name);
            if (it == key->subkeys.end()) return ERROR_FILE_NOT_FOUND;
            parent = key;
            key = it->second;
        }
        // Marked as well as erased, because open handles keep the key alive and Resolve must be
        // able to refuse them. parent is set, since names is not empty here.
        registry_standin::detail::MarkDeleted(*key);
        parent->subkeys.erase(names.back());
        return ERROR_SUCCESS;
    } catch (...) {
        return ERROR_OUTOFMEMORY;
    }
}

namespace registry_standin {

// Open handles stay in the table: they answer ERROR_KEY_DELETED and still have to be closed.
void Clear() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    detail::MarkDeleted(*s.root);
    s.root = std::make_shared<Key>();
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
        text << in.rdbuf();
        if (in.bad()) return false;
        FileError ignored;
        return LoadFromText(text.str(), ignored);
    } catch (...) {
        return false;
    }
}

// The text is parsed before the lock is taken and before anything changes, so a failed load leaves
// the present tree as it was. A successful one invalidates handles to the old tree but keeps the
// faults that were set.
bool LoadFromText(std::string_view text, FileError& error) {
    try {
        KeyPtr tree = detail::ParseTreeText(text, error);
        if (!tree) return false;
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        detail::MarkDeleted(*s.root);
        s.root = std::move(tree);
        return true;
    } catch (...) {
        error = {0, "out of memory"};
        return false;
    }
}

// Holds the lock only while the tree is formatted; the slower disk work then runs on that snapshot
// without blocking registry calls.
bool SaveToFile(const std::string& path, std::string* reason) {
    try {
        std::string text;
        {
            State& s = TheState();
            std::lock_guard<std::mutex> lock(s.mutex);
            text = detail::FormatTree(*s.root);
        }
        return detail::WriteFileAtomically(path, text, reason);
    } catch (...) {
        if (reason != nullptr) *reason = "out of memory";
        return false;
    }
}

// The key need not exist. Splitting and joining brings the path into the form RegOpenKeyExA looks
// up, so a trailing backslash makes no difference. The fault lasts until ClearFaults or Clear.
void FailOpenKey(const std::string& keyPath) {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.failOpen.insert(JoinPath({}, detail::SplitPath(keyPath)));
}

void FailCreateKey(const std::string& keyPath) {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.failCreate.insert(JoinPath({}, detail::SplitPath(keyPath)));
}

// valueName is matched as a whole, not split at backslashes; an empty one stands for the unnamed
// value.
void FailSetValue(const std::string& keyPath, const std::string& valueName) {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.failSet.insert({JoinPath({}, detail::SplitPath(keyPath)), valueName});
}

// While on, a caller that reads past the data it was given finds 0xCC bytes up to the end of its
// buffer, not what was there before.
void SetScribbleBeyondData(bool on) {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.scribble = on;
}

// Unlike Clear, leaves the tree and the open handles alone.
void ClearFaults() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.failOpen.clear();
    s.failCreate.clear();
    s.failSet.clear();
    s.scribble = false;
}

// Includes handles whose key has been deleted, as only RegCloseKey removes an entry.
// HKEY_CURRENT_USER is never counted.
std::size_t OpenHandleCount() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.handles.size();
}

}  // namespace registry_standin
