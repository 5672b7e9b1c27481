// The headless window system's ANSI code page: 949, as on the Korean Windows the
// plug-in runs on. Windows keep their texts as UTF-16, and the narrow (A) side of the
// window system converts, as user32 does with the ANSI code page.
#pragma once

#include <string>
#include <string_view>

// Code page 949 bytes to UTF-16; a byte that begins no code page 949 character
// becomes U+003F ('?').
std::u16string WideFromAnsi(std::string_view ansi);
// UTF-16 to code page 949; a character that code page 949 lacks becomes '?'.
std::string AnsiFromWide(std::u16string_view wide);
// UTF-16 to UTF-8, for what the window system shows to the outside.
std::string Utf8FromWide(std::u16string_view wide);
