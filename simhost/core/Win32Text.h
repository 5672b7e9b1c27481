// Texts between the stand-in host and user32, converted by the one converter of
// standin/codepage/ and handed to the W functions, never to user32's own conversion:
// the window shows and records a text as the journal and the headless window system do.
#pragma once

#include <string>
#include <string_view>

namespace simhost {

// Code page 949 bytes (the plug-in's texts) as UTF-16; a byte that begins no
// character becomes '?'.
std::wstring WideFromCp949(std::string_view bytes);
// UTF-16 as code page 949, the bytes the plug-in's ANSI dialog reads; a character
// that the page lacks becomes '?'.
std::string Cp949FromWide(std::wstring_view wide);
// UTF-16 as UTF-8; a lone surrogate becomes '?'.
std::string Utf8FromWide(std::wstring_view wide);
// A narrow text of Windows itself (a command-line argument, a file name), which is in
// the ANSI code page of the process, whatever it is; 949 when the converter lacks that
// page. The plug-in's own texts are always 949 (WideFromCp949).
std::wstring WideFromAnsi(std::string_view text);

}  // namespace simhost
