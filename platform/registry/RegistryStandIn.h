// An in-memory HKEY_CURRENT_USER for builds without the Windows registry.
//
// It offers the Win32 names, types and results that the plug-in and the
// stand-in host use, with the real registry's rules:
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

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct HKEY__;
typedef HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef int32_t LONG;
typedef uint32_t DWORD;
typedef DWORD* LPDWORD;
typedef unsigned char BYTE;
typedef BYTE* LPBYTE;
typedef char CHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef DWORD REGSAM;
struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u)))

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_OUTOFMEMORY = 14;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_KEY_DELETED = 1018;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

// lpSubKey NULL or "" opens a new handle to hKey's own key.
LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
// lpValueName NULL or "" is the key's default value. lpReserved must be NULL;
// lpData needs lpcbData.
LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData);
// Opens the key, creating it and its missing parents first; *lpdwDisposition
// (when given) tells which.
LONG RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                     REGSAM samDesired, const LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                     LPDWORD lpdwDisposition);
// Stores exactly cbData bytes with the given type, replacing any old value.
LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                    DWORD cbData);
// Closing HKEY_CURRENT_USER succeeds and does nothing.
LONG RegCloseKey(HKEY hKey);
// *lpcchValueName: room in characters in, name length without its NUL out.
LONG RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                   LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
// Deletes the subkey and everything below it; with lpSubKey NULL, empties
// hKey's own key (values and subkeys) but keeps it.
LONG RegDeleteTreeA(HKEY hKey, LPCSTR lpSubKey);

namespace registry_standin {

// Empties the tree (HKEY_CURRENT_USER without values or subkeys) and removes
// every fault. Handles still open stay counted and now refer to deleted keys.
void Clear();

// The file is line-based text (described in docs/settings.md). Loading
// replaces the whole tree; a file that is missing or malformed answers false
// and leaves the tree as it was. Faults are kept either way.
bool LoadFromFile(const std::string& path);
// Why a text is no registry file: its line (1 is the first) and what is wrong.
struct FileError {
    int line = 0;
    std::string message;
};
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
