#include "fuzz/FuzzRegistry.h"

#include "platform/Registry.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"
#if !defined(_WIN32)
#include "standin/registry/RegistryStandIn.h"
#endif

namespace {

const std::string& PluginKey() {
    static const std::string key = BuildSettingsKey(kSettingsSubkey);
    return key;
}

void SetValue(const std::string& valueName, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, PluginKey().c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return;  // an injected fault may refuse it; that is part of the run
    }
    RegSetValueExA(key, valueName.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

void DeletePluginKey() { RegDeleteTreeA(HKEY_CURRENT_USER, PluginKey().c_str()); }

#if defined(_WIN32)
// The real registry takes no injected faults: only the oddities every registry has.
constexpr unsigned kOddities = 3;
void InjectStandInFault(unsigned, const std::string&) {}
void ClearStandInFaults() {}
#else
constexpr unsigned kOddities = 8;

void InjectStandInFault(unsigned kind, const std::string& valueName) {
    switch (kind) {
        case 3:
            registry_standin::FailOpenKey(PluginKey());
            break;
        case 4:
            registry_standin::FailCreateKey(PluginKey());
            break;
        case 5:
            registry_standin::FailSetValue(PluginKey(), valueName);
            break;
        case 6:
            registry_standin::SetScribbleBeyondData(true);
            break;
        default:
            // Of the remainders 3 to 7 passed on, only 7 lands here, and it adds no fault.
            registry_standin::ClearFaults();
            break;
    }
}

void ClearStandInFaults() { registry_standin::Clear(); }
#endif

}  // namespace

void ResetFuzzRegistry() {
    ClearStandInFaults();
    DeletePluginKey();
}

void InjectFuzzRegistryFault(unsigned kind, const std::string& valueName) {
    const DWORD number = 1;
    // Two bytes with no NUL after them: a reader that counts on a terminator would run past the
    // data.
    const unsigned char noTerminator[] = {'1', '2'};
    // The remainder makes every number usable: 13 gives 5 off Windows, a failing value write, but
    // 1 on Windows, the binary value.
    switch (kind % kOddities) {
        case 0:
            SetValue(valueName, REG_DWORD, &number, sizeof number);
            break;
        case 1:
            SetValue(valueName, REG_BINARY, noTerminator, sizeof noTerminator);
            break;
        case 2:
            DeletePluginKey();
            break;
        default:
            InjectStandInFault(kind % kOddities, valueName);
            break;
    }
}

void SetFuzzRegistryText(const std::string& valueName, const std::string& text) {
    // The size counts the closing NUL, so "12" is stored as 3 bytes.
    SetValue(valueName, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}
