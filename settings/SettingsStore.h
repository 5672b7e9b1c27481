// String settings under HKEY_CURRENT_USER\SOFTWARE\Verdanel\RYN\<subkey>. Every function
// but BuildSettingsKey is a boundary of its own: no failure, not even running out of
// memory, leaves it as an exception; it answers its failure value instead.
#pragma once

#include <string>
#include <string_view>

inline constexpr char kSettingsKeyPrefix[] = "SOFTWARE\\Verdanel\\RYN\\";

std::string BuildSettingsKey(std::string subkey);
// 0 and the value in text; -1 with text unchanged.
int ReadSetting(std::string keyPath, std::string valueName, std::string& text) noexcept;
// Creates the key (and its parents) when missing. true when the value was written.
bool WriteSetting(std::string subkey, std::string valueName, std::string text) noexcept;
// 0 when the value was written, else -1.
int WriteSettingAtPath(std::string keyPath, std::string valueName, std::string text) noexcept;

// The value under the subkey into text. A value that cannot be read counts as absent:
// text becomes the default, which is written back at once (a failed write is ignored).
// Defaults are short enough for a string's own small buffer, so text always gets one.
void ReadSettingOrDefault(const std::string& subkey, const char* valueName, const char* defaultText,
                          std::string& text) noexcept;
// WriteSetting for a caller that ignores its answer, with the by-value arguments made
// inside the boundary: a write whose strings cannot be made is one more failed write.
void StoreSetting(const std::string& subkey, const char* valueName, std::string_view text) noexcept;
