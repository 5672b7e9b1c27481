// Windows code pages for everything outside the plug-in: the stand-in host, its window
// system and the DXF reader. The tables come from glibc's converters
// (scripts/make-codepage-tables.py), so every build (native, mingw, WebAssembly) splits
// and maps bytes the same way, with no iconv and no Win32 call.
//
// Invalid input is handled one way throughout:
// - decoding: a byte that begins no character of the page (a byte the page leaves
//   unmapped, a lead byte whose pair with the next byte is unmapped, a lead byte at the
//   end) is invalid on its own; it becomes the replacement and decoding goes on at the
//   next byte, so a stray lead byte never swallows the ASCII byte after it;
// - encoding: a character the page lacks, a lone surrogate in UTF-16 and a byte that
//   begins no well-formed UTF-8 sequence (overlong forms, surrogates and values above
//   U+10FFFF included) are invalid; either the whole conversion fails (std::nullopt) or
//   each becomes the replacement.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace codepage {

// A code page's tables (standin/codepage/CodePageTables.h).
struct CodePage;

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The page by its Windows number: 874, 932, 936, 949, 950, 1250 to 1258; nullptr for
// any other.
const CodePage* FindCodePage(unsigned windowsNumber);
unsigned WindowsNumber(const CodePage& page);

// One character of a byte text.
struct Character {
    char32_t codePoint = 0;
    std::size_t length = 0;  // bytes it takes: 1 or 2; 0 when the byte begins no character
};

// The character that begins at bytes[at] (at < bytes.size()).
Character ReadCharacter(const CodePage& page, std::string_view bytes, std::size_t at);

// Bytes to UTF-16 or UTF-8; each invalid byte becomes `replacement`.
std::u16string DecodeToUtf16(const CodePage& page, std::string_view bytes, char16_t replacement);
std::string DecodeToUtf8(const CodePage& page, std::string_view bytes,
                         char32_t replacement = kReplacementCharacter);

// One code point's bytes in the page; empty when the page lacks it. Mostly one or two
// bytes; a page that writes a character as base letter and combining mark (1255, 1258)
// gives both.
std::string EncodeCharacter(const CodePage& page, char32_t codePoint);

// UTF-16 to bytes: nothing at all when anything is invalid, or each invalid character
// (a surrogate pair counts as one) as `replacement`.
std::optional<std::string> EncodeUtf16(const CodePage& page, std::u16string_view text);
std::string EncodeUtf16(const CodePage& page, std::u16string_view text, char replacement);

// UTF-8 to bytes: nothing at all when anything is invalid, or each invalid byte or
// character as `replacement`.
std::optional<std::string> EncodeUtf8(const CodePage& page, std::string_view text);
std::string EncodeUtf8(const CodePage& page, std::string_view text, char replacement);

}  // namespace codepage
