/*
 * Turns the raw bytes of a text value into UTF-8. A decoder is no more than a code page number,
 * with 0 standing for UTF-8, and Decode picks the path by it: ASCII is returned as it is, the rest
 * is either checked sequence by sequence or looked up in the 1252 table. Bytes that cannot be
 * decoded become U+FFFD, so decoding itself reports no failure. What can fail is choosing the
 * decoder: CodePageOfName turns a name into a number and ForCodePage then turns down a number that
 * has no table.
 */
#include "simhost/drawing/TextDecoding.h"

#include <charconv>

namespace drawing {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code page 1252 from 0x80 to 0x9f; the rest is Latin-1. 0 marks the five it leaves out.
constexpr char16_t k1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsAscii(std::string_view bytes) {
    for (char c : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for ASCII without
        // the cast.
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
size_t Utf8Length(std::string_view bytes, size_t at, char32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only begin overlong forms of
        // ASCII, and 0xF5 and above would exceed U+10FFFF.
        return 0;
    }
    // Has to come before the loop, which reads the following bytes without a bounds check.
    if (at + length > bytes.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        // For E2 82 AC the lead leaves 0x2, then 0x82, then 0x20AC, the euro sign.
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    // The lead byte alone lets through E0 80 80 (overlong), ED A0 80 (the surrogate D800) and F4
    // 90 80 80 (0x110000).
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

// After a bad byte the scan moves on by one byte only, so a good character right behind it is
// kept: E2 82 41 gives two U+FFFD and then "A".
std::string FromUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const size_t length = Utf8Length(bytes, at, codePoint);
        if (length == 0) {
            AppendUtf8(out, kReplacement);
            ++at;
        } else {
            out.append(bytes.substr(at, length));
            at += length;
        }
    }
    return out;
}

std::string From1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Outside 0x80 to 0x9F the byte is its own code point: 0xE9 is U+00E9, written as C3 A9.
        char32_t codePoint = byte;
        if (byte >= 0x80 && byte < 0xA0)
            codePoint = k1252High[byte - 0x80] ? k1252High[byte - 0x80] : kReplacement;
        AppendUtf8(out, codePoint);
    }
    return out;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t codePoint) {
    // Surrogates and values past U+10FFFF have no UTF-8 form; replacing them first keeps the
    // output well formed.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacement;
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

std::optional<TextDecoder> TextDecoder::ForCodePage(unsigned codePage) {
    if (codePage == 1252) return TextDecoder(codePage);
    return std::nullopt;
}

std::string TextDecoder::Decode(std::string_view bytes) const {
    // Both encodings agree with ASCII below 0x80, so such bytes need no conversion.
    if (IsAscii(bytes)) return std::string(bytes);
    return codePage_ == 0 ? FromUtf8(bytes) : From1252(bytes);
}

std::optional<unsigned> CodePageOfName(std::string_view name) {
    constexpr std::string_view kPrefix = "ANSI_";
    if (name.size() <= kPrefix.size()) return std::nullopt;
    for (size_t i = 0; i < kPrefix.size(); ++i) {
        const char c = name[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != kPrefix[i]) return std::nullopt;
    }
    unsigned number = 0;
    const char* first = name.data() + kPrefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // The whole rest must be the number: "ANSI_1252" gives 1252, while "ANSI_12x" or a number too
    // large for unsigned gives nothing.
    if (error != std::errc() || end != last) return std::nullopt;
    return number;
}

}  // namespace drawing
