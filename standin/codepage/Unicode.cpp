/*
 * Reads and writes single code points in UTF-8 and UTF-16, and converts whole texts by joining the
 * reader of one form to the appender of the other. The readers do the checking and report invalid
 * input as length 0; the appenders check nothing and expect a scalar value. The replacing
 * conversions step over one unit after invalid input, so they keep advancing.
 */
#include "standin/codepage/Unicode.h"

namespace codepage {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

// The first byte is read unchecked, so the position must lie inside the text.
CodePoint ReadUtf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char first = byte(0);
    if (first < 0x80) return {first, 1};
    std::size_t length = 0;
    // The second byte's range excludes overlong forms, surrogates and values above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upward would exceed U+10FFFF. They
    // fall through to the last branch, as does a continuation byte with no lead.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        if (first == 0xE0) low = 0xA0;
        if (first == 0xED) high = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        if (first == 0xF0) low = 0x90;
        if (first == 0xF4) high = 0x8F;
    } else {
        return {};
    }
    // The remaining size is tested first, so the later bytes are read only when they are there.
    if (text.size() - at < length || byte(1) < low || byte(1) > high) return {};
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. E2
    // 82 AC goes from 0x2 to 0x82 to 0x20AC.
    char32_t value = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i))) return {};
        value = (value << 6) | (byte(i) & 0x3F);
    }
    return {value, length};
}

CodePoint ReadUtf16(std::u16string_view text, std::size_t at) {
    const char32_t unit = text[at];
    if (IsLowSurrogate(unit)) return {};
    if (!IsHighSurrogate(unit)) return {unit, 1};
    if (at + 1 >= text.size() || !IsLowSurrogate(text[at + 1])) return {};
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return {0x10000 + ((unit - 0xD800) << 10) + (text[at + 1] - 0xDC00), 2};
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out += static_cast<char16_t>(codePoint);
    } else {
        // The reverse of ReadUtf16: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D and
        // lower ten bits 0x200 give D83D DE00.
        out += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    }
}

std::string Utf8FromUtf16(std::u16string_view text, char32_t replacement) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint read = ReadUtf16(text, i);
        AppendUtf8(out, read.length > 0 ? read.value : replacement);
        i += read.length > 0 ? read.length : 1;
    }
    return out;
}

std::optional<std::u16string> Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint read = ReadUtf8(text, i);
        if (read.length == 0) return std::nullopt;
        AppendUtf16(out, read.value);
        i += read.length;
    }
    return out;
}

// A sequence cut short is replaced byte by byte: E2 82 at the end gives two replacements, since 82
// is then read as a beginning of its own.
std::u16string Utf16FromUtf8(std::string_view text, char16_t replacement) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint read = ReadUtf8(text, i);
        if (read.length == 0) {
            out += replacement;
            ++i;
        } else {
            AppendUtf16(out, read.value);
            i += read.length;
        }
    }
    return out;
}

}  // namespace codepage
