// Direct access to the plug-in's registry key for tests, through the Reg* functions
// (the real registry on Windows, the stand-in elsewhere), not through the code under test.
#pragma once

#include <optional>
#include <string>

inline constexpr char kPluginKeyPath[] = "SOFTWARE\\Verdanel\\RYN\\OrdinateMarker";

void DeletePluginKey();
void SetPluginValue(const std::string& name, const std::string& text);
// The value's text without its terminating NUL; nothing when it is absent.
std::optional<std::string> PluginValue(const std::string& name);
