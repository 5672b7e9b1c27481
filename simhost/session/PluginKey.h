// The plug-in's registry key as the session runner sees it, through the Reg*
// functions of the registry seam: the real registry on Windows, the stand-in
// elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace simhost {

// The host's own copy of the plug-in's key (settings/SettingNames.h names it in the
// plug-in): the stand-in host builds on the host contract only, never on the plug-in's
// code, and this is the one place it names the key.
inline constexpr char kPluginKeyPath[] = "SOFTWARE\\Verdanel\\RYN\\OrdinateMarker";

// Deletes the key and everything below it; true also when there was none.
bool ClearPluginKey();
// Creates the key when needed. Text: a REG_SZ of these bytes and a NUL.
bool SetPluginText(const std::string& name, const std::string& text);
bool SetPluginDword(const std::string& name, uint32_t value);
bool SetPluginBinary(const std::string& name, const std::string& bytes);

// The key's values as journal lines, sorted by name:
//   registry: HKCU\SOFTWARE\Verdanel\RYN\OrdinateMarker
//   registry: CursorTypeMsg = REG_SZ "0"
std::vector<std::string> DumpPluginKey();

}  // namespace simhost
