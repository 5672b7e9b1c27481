/*
 * Makes arbitrary bytes readable: well-formed UTF-8 characters pass through, while ASCII control
 * bytes and malformed bytes become \x escapes. ShownText asks Utf8CharLength at each position and
 * copies that many bytes, or handles a single byte.
 */
#include "simhost/ShownText.h"

#include "simhost/NumberText.h"

namespace simhost {
namespace {

bool InRange(std::string_view bytes, size_t at, unsigned char low, unsigned char high) {
    if (at >= bytes.size()) return false;
    const auto byte = static_cast<unsigned char>(bytes[at]);
    return byte >= low && byte <= high;
}

}  // namespace

size_t Utf8CharLength(std::string_view bytes, size_t at) {
    if (at >= bytes.size()) return 0;
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) return 1;
    // The second byte's range depends on the lead byte; the others are 80..BF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    size_t length = 0;
    // Lead bytes C0 and C1 could only begin overlong forms of ASCII, so they fall through to 0, as
    // stray continuation bytes do.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // not past U+10FFFF
    } else {
        return 0;
    }
    if (!InRange(bytes, at + 1, low, high)) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!InRange(bytes, at + i, 0x80, 0xBF)) return 0;
    }
    return length;
}

std::string ShownText(std::string_view bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const size_t length = Utf8CharLength(bytes, i);
        // Doubling the backslash keeps a literal \x41 in the input distinct from an escaped byte.
        if (byte == '\\') {
            out += "\\\\";
        } else if (length > 1 || (length == 1 && byte >= 0x20 && byte != 0x7F)) {
            out.append(bytes.substr(i, length));
            i += length;
            continue;
        } else {
            // Only one byte is escaped, so reading resumes right after it: E2 41 gives an escape
            // for E2, then A.
            out += "\\x" + numbers::HexByte(byte);
        }
        ++i;
    }
    return out;
}

}  // namespace simhost
