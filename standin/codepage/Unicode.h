// UTF-8 and UTF-16 on their own, with the invalid input of standin/codepage/CodePage.h:
// a lone surrogate, or a byte that begins no well-formed UTF-8 sequence, is invalid on
// its own and the conversion goes on after it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace codepage {

// One code point read from UTF-8 or UTF-16 text.
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;  // bytes or units it takes; 0 when invalid (then one is skipped)
};

CodePoint ReadUtf8(std::string_view text, std::size_t at);
CodePoint ReadUtf16(std::u16string_view text, std::size_t at);

// A scalar value (no surrogate, at most U+10FFFF) appended in UTF-8 or UTF-16.
void AppendUtf8(std::string& out, char32_t codePoint);
void AppendUtf16(std::u16string& out, char32_t codePoint);

// UTF-16 to UTF-8, each lone surrogate as `replacement`.
std::string Utf8FromUtf16(std::u16string_view text, char32_t replacement);
// UTF-8 to UTF-16: nothing when the text is not well-formed UTF-8, or each invalid
// byte as `replacement`.
std::optional<std::u16string> Utf16FromUtf8(std::string_view text);
std::u16string Utf16FromUtf8(std::string_view text, char16_t replacement);

}  // namespace codepage
