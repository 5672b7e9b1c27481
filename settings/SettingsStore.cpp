/*
 * Reads and writes text values under HKEY_CURRENT_USER, opening the key anew for each access and
 * closing it afterwards. ReadValue and WriteValue make the registry calls and may throw; the
 * noexcept functions around them count an exception and turn it into a failure answer or a
 * default. ReadSettingOrDefault uses both, following a failed read with a write of the default.
 */
#include "settings/SettingsStore.h"

#include "platform/CaughtExceptions.h"
#include "platform/Registry.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The read room, terminating NUL included: texts of up to 254 bytes fit.
constexpr DWORD kReadRoom = 255;

// Closes the key on every way out, exceptions included.
class OpenKey {
public:
    OpenKey() = default;
    // A copy would close the same handle a second time.
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey() {
        if (key_ != nullptr) RegCloseKey(key_);
    }
    HKEY* Out() { return &key_; }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

void UseBackslashes(std::string& path) { std::replace(path.begin(), path.end(), '/', '\\'); }

// The store's work; these may throw (out of memory), the public functions catch.
int ReadValue(std::string keyPath, const std::string& valueName, std::string& text) {
    UseBackslashes(keyPath);
    OpenKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS) {
        return -1;
    }
    BYTE data[kReadRoom];
    // Room in bytes going in, bytes stored coming out. A value larger than the room fails the
    // query and so counts as unreadable.
    DWORD size = kReadRoom;
    DWORD type = 0;  // whatever the type, the bytes are taken as text
    if (RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, &type, data, &size) != ERROR_SUCCESS) {
        return -1;
    }
    const std::size_t returned = std::min<std::size_t>(size, kReadRoom);
    const auto* bytes = reinterpret_cast<const char*>(data);
    // The stored bytes may lack a NUL or hold several, so the text ends at the first one within
    // the returned bytes: "7" stored with its NUL has size 2 and length 1.
    const void* nul = std::memchr(bytes, '\0', returned);
    const std::size_t length = nul != nullptr ? static_cast<const char*>(nul) - bytes : returned;
    // Assigned only after both registry calls succeeded, which keeps the caller's text unchanged
    // when -1 is returned.
    text.assign(bytes, length);
    return 0;
}

int WriteValue(std::string keyPath, const std::string& valueName, const std::string& text) {
    UseBackslashes(keyPath);
    // Leaves space for the terminating NUL, since size + 1 must still fit a DWORD below.
    if (text.size() >= std::numeric_limits<DWORD>::max()) return -1;
    OpenKey key;
    DWORD disposition = 0;  // new or existing makes no difference
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, key.Out(), &disposition) != ERROR_SUCCESS) {
        return -1;
    }
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    // Counts the NUL that c_str() supplies, so "7" is stored as 2 bytes and an empty text as 1.
    const auto count = static_cast<DWORD>(text.size() + 1);
    return RegSetValueExA(key.Get(), valueName.c_str(), 0, REG_SZ, bytes, count) == ERROR_SUCCESS ? 0 : -1;
}

}  // namespace

std::string BuildSettingsKey(std::string subkey) { return kSettingsKeyPrefix + subkey; }

// Takes the whole path below HKEY_CURRENT_USER; unlike WriteSetting it adds no prefix.
int ReadSetting(std::string keyPath, std::string valueName, std::string& text) noexcept {
    try {
        return ReadValue(std::move(keyPath), valueName, text);
    } catch (...) {
        CountCaughtException();
        return -1;
    }
}

bool WriteSetting(std::string subkey, std::string valueName, std::string text) noexcept {
    try {
        return WriteValue(BuildSettingsKey(std::move(subkey)), valueName, text) == 0;
    } catch (...) {
        CountCaughtException();
        return false;
    }
}

int WriteSettingAtPath(std::string keyPath, std::string valueName, std::string text) noexcept {
    try {
        return WriteValue(std::move(keyPath), valueName, text);
    } catch (...) {
        CountCaughtException();
        return -1;
    }
}

void ReadSettingOrDefault(const std::string& subkey, const char* valueName, const char* defaultText,
                          std::string& text) noexcept {
    try {
        if (ReadValue(BuildSettingsKey(subkey), valueName, text) != 0) {
            // Set before the write, so the caller has its default whatever the write answers.
            text.assign(defaultText);
            WriteValue(BuildSettingsKey(subkey), valueName, defaultText);
        }
    } catch (...) {
        CountCaughtException();
        text.assign(defaultText);  // fits the small buffer every string has: no allocation
    }
}

void StoreSetting(const std::string& subkey, const char* valueName, std::string_view text) noexcept {
    try {
        WriteSetting(subkey, valueName, std::string(text));
    } catch (...) {
        CountCaughtException();
    }
}
