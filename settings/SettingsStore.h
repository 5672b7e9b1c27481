// String settings under HKEY_CURRENT_USER\SOFTWARE\Verdanel\RYN\<subkey>.
#pragma once

#include <string>

inline constexpr char kSettingsKeyPrefix[] = "SOFTWARE\\Verdanel\\RYN\\";

std::string BuildSettingsKey(std::string subkey);
// 0 and the value in text; -1 with text unchanged.
int ReadSetting(std::string keyPath, std::string valueName, std::string& text);
// Creates the key (and its parents) when missing. true when the value was written.
bool WriteSetting(std::string subkey, std::string valueName, std::string text);
// 0 when the value was written, else -1.
int WriteSettingAtPath(std::string keyPath, std::string valueName, std::string text);

// The value under the subkey; a value that cannot be read counts as absent: its
// default is written back at once (a failed write is ignored) and given instead.
std::string ReadSettingOrDefault(const std::string& subkey, const char* valueName, const char* defaultText);
