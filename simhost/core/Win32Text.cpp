/*
 * Converts between UTF-16 and narrow text through the codepage functions, with Wide and Utf16
 * bridging wchar_t and char16_t.
 */
#include "simhost/core/Win32Text.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "standin/codepage/Cp949.h"
#include "standin/codepage/Unicode.h"

namespace simhost {
namespace {

// Wide and Utf16 copy unit by unit, which keeps surrogate pairs intact only while both types have
// the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

std::u16string Utf16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

std::wstring WideFromCp949(std::string_view bytes) { return Wide(codepage::Utf16FromCp949(bytes)); }

std::string Cp949FromWide(std::wstring_view wide) { return codepage::Cp949FromUtf16(Utf16(wide)); }

std::string Utf8FromWide(std::wstring_view wide) { return codepage::Utf8FromUtf16(Utf16(wide), U'?'); }

std::wstring WideFromAnsi(std::string_view text) {
    // UTF-8 has its own decoder, so it is handled before the page lookup, whose null answer
    // selects 949.
    const unsigned ansi = GetACP();
    if (ansi == CP_UTF8) return Wide(codepage::Utf16FromUtf8(text, u'?'));
    const codepage::CodePage* page = codepage::FindCodePage(ansi);
    return Wide(codepage::DecodeToUtf16(page != nullptr ? *page : codepage::Cp949(), text, u'?'));
}

}  // namespace simhost
