// An in-memory HKEY_CURRENT_USER for builds without the Windows registry.
//
// It implements the registry functions that platform/Registry.h declares for
// such builds, with the real registry's rules:
// - key paths are relative to the key handed in, components separated by
//   backslashes; a forward slash is an ordinary name character;
// - key and value names compare case-insensitively and keep the case they
//   were created with;
// - RegCreateKeyExA creates every missing parent key;
// - RegQueryValueExA answers ERROR_MORE_DATA with the needed size in *lpcbData
//   when the buffer is too small (the buffer's contents are then undefined),
//   and only the size when lpData is NULL; a string value (REG_SZ,
//   REG_EXPAND_SZ, REG_MULTI_SZ) stored without a terminating NUL gets one
//   appended in the buffer, uncounted, when there is room;
// - a handle opened with KEY_READ cannot set values (ERROR_ACCESS_DENIED);
// - a key name is at most 255 characters, a path handed in at most 260
//   (longer: ERROR_MORE_DATA, as the ANSI functions answer);
// - handles to a deleted key answer ERROR_KEY_DELETED.
// Values enumerate in case-insensitive name order, as Wine's registry does
// (Windows lists them in creation order).
// Only HKEY_CURRENT_USER exists as a root. Every function is safe to call
// from any thread; the Reg* functions and the file functions never throw.
// docs/settings.md describes the file format and where the stand-in is simpler.
#pragma once

#include "platform/Registry.h"
#include "standin/registry/RegistryFileError.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace registry_standin {

// Empties the tree (HKEY_CURRENT_USER without values or subkeys) and removes
// every fault. Handles still open stay counted and now refer to deleted keys.
void Clear();

// The file is line-based text (described in docs/settings.md). Loading
// replaces the whole tree; a file that is missing or malformed answers false
// and leaves the tree as it was. Faults are kept either way.
bool LoadFromFile(const std::string& path);
// The same from the file's text, with the line and the reason on failure.
bool LoadFromText(std::string_view text, FileError& error);
// Writes a temporary file beside the target, flushes it to disk and renames
// it over the target, so the file is either the old one or the new one whole.
// On failure `reason` (when given) is the system's word for it.
bool SaveToFile(const std::string& path, std::string* reason = nullptr);

// Fault injection. Key paths are relative to HKEY_CURRENT_USER, separated by
// backslashes and compared case-insensitively; a fault applies to that key
// only, not to the keys below it. Each fault lasts until ClearFaults or Clear.
//
// RegOpenKeyExA of the key answers ERROR_ACCESS_DENIED, whether it exists or not.
void FailOpenKey(const std::string& keyPath);
// RegCreateKeyExA of the key answers ERROR_ACCESS_DENIED and creates nothing.
void FailCreateKey(const std::string& keyPath);
// RegSetValueExA of this value of the key answers ERROR_ACCESS_DENIED and
// leaves the value as it was.
void FailSetValue(const std::string& keyPath, const std::string& valueName);
// When on, a successful RegQueryValueExA fills the rest of the caller's buffer
// (past the bytes it answers, and past an appended NUL) with 0xCC, so a test
// can show that a reader never looks beyond the bytes it was given.
void SetScribbleBeyondData(bool on);
void ClearFaults();

// Handles opened by RegOpenKeyExA and RegCreateKeyExA and not yet closed.
std::size_t OpenHandleCount();

}  // namespace registry_standin
