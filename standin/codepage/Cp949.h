// Code page 949, the ANSI code page of the Korean Windows the plug-in runs on, in which
// it writes every narrow text. Everything outside the plug-in that reads or writes such a
// text takes the page from here: the stand-in host, its window, the headless window
// system and the page.
#pragma once

#include "standin/codepage/CodePage.h"

#include <string>
#include <string_view>

namespace codepage {

const CodePage& Cp949();

// Code page 949 bytes as UTF-16; each byte that begins no character becomes '?'.
std::u16string Utf16FromCp949(std::string_view bytes);
// UTF-16 as code page 949 bytes; each character the page lacks (a lone surrogate too)
// becomes '?', as Windows makes it.
std::string Cp949FromUtf16(std::u16string_view text);

}  // namespace codepage
