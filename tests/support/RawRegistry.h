// Direct registry access for the settings tests, through the Reg* functions
// themselves (the real registry on Windows, the stand-in elsewhere).
#pragma once

#include "platform/Registry.h"

#include <optional>
#include <string>

// What the settings store writes under, spelled out here on its own.
inline constexpr char kPrefix[] = "SOFTWARE\\Verdanel\\RYN\\";

struct RawValue {
    DWORD type = 0;
    std::string bytes;
    bool operator==(const RawValue& other) const { return type == other.type && bytes == other.bytes; }
};

// A subkey (below kPrefix) that no other test or process uses:
// "OmTests\<suite>.<test>.<process id>".
std::string UniqueTestSubkey();

// All paths below HKEY_CURRENT_USER. These fail the running test when the
// registry refuses.
void SeedValue(const std::string& keyPath, const std::string& name, DWORD type, const std::string& bytes);
void DeleteTree(const std::string& keyPath);
std::optional<RawValue> ReadRaw(const std::string& keyPath, const std::string& name);
bool KeyExists(const std::string& keyPath);
