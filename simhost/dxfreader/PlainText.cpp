/*
 * Turns the coded text of a drawing into plain text with the formatting removed. PlainText and
 * PlainMText walk the bytes from left to right and offer each position to helpers, which append
 * what they decode and return how many bytes they used. A return of 0 means that nothing was
 * recognised, and the byte is then copied as it is. PlainText handles character escapes and %%
 * codes; PlainMText adds the backslash codes, braces and caret codes of MTEXT.
 */
#include "simhost/dxfreader/PlainText.h"

#include "simhost/dxfreader/TextDecoding.h"
#include "standin/codepage/Unicode.h"

#include <optional>

namespace dxfreader {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The 4 hex digits at `at`, nothing when there are none.
std::optional<unsigned> Hex4(std::string_view text, size_t at) {
    // Checked first, so an escape cut off by the end of the text is left undecoded and shown as
    // written.
    if (at + 4 > text.size()) return std::nullopt;
    unsigned value = 0;
    for (size_t i = 0; i < 4; ++i) {
        const int digit = HexDigit(text[at + i]);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

bool StartsWith(std::string_view text, size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

// \U+XXXX (a pair of them for a surrogate pair) or \M+nXXXX at `at`: how many bytes it
// takes, 0 when there is none there.
size_t Escape(std::string_view text, size_t at, std::string& out) {
    if (StartsWith(text, at, "\\U+") || StartsWith(text, at, "\\u+")) {
        const std::optional<unsigned> unit = Hex4(text, at + 3);
        if (!unit) return 0;
        if (*unit >= 0xD800 && *unit < 0xDC00 &&
            (StartsWith(text, at + 7, "\\U+") || StartsWith(text, at + 7, "\\u+"))) {
            const std::optional<unsigned> low = Hex4(text, at + 10);
            if (low && *low >= 0xDC00 && *low < 0xE000) {
                // The high half gives the upper ten bits and the low half the lower ten.
                // \U+D83D\U+DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600, with 7 bytes used for
                // each half.
                codepage::AppendUtf8(out, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
                return 14;
            }
        }
        // Half a surrogate pair is no character and has no valid UTF-8 form, so a replacement is
        // written. Just its own 7 bytes are used, and whatever follows is decoded separately.
        codepage::AppendUtf8(out, *unit >= 0xD800 && *unit < 0xE000 ? kReplacement : *unit);
        return 7;
    }
    if (StartsWith(text, at, "\\M+") || StartsWith(text, at, "\\m+")) {
        constexpr unsigned kPages[] = {932, 950, 949, 1361, 936};
        // The digit picks the code page by its place in kPages, so it has to be checked before it
        // becomes an index: '1' is 932 and '5' is 936.
        if (at + 8 > text.size() || text[at + 3] < '1' || text[at + 3] > '5') return 0;
        const std::optional<unsigned> pair = Hex4(text, at + 4);
        const std::optional<TextDecoder> decoder = TextDecoder::ForCodePage(kPages[text[at + 3] - '1']);
        if (!pair || !decoder) return 0;
        // The four hex digits are one double-byte character, high byte first, and are decoded as a
        // unit.
        const char bytes[2] = {static_cast<char>(*pair >> 8), static_cast<char>(*pair & 0xFF)};
        out += decoder->Decode(std::string_view(bytes, 2));
        return 8;
    }
    return 0;
}

// %%x at `at`: how many bytes it takes, 0 when it is no special character.
size_t Special(std::string_view text, size_t at, std::string& out) {
    if (!StartsWith(text, at, "%%") || at + 2 >= text.size()) return 0;
    switch (text[at + 2]) {
        case 'd':
        case 'D':
            out += "\u00B0";
            return 3;
        case 'p':
        case 'P':
            out += "\u00B1";
            return 3;
        case 'c':
        case 'C':
            out += "\u00D8";
            return 3;
        case '%':
            out += '%';
            return 3;
        case 'k':
        case 'K':
        case 'o':
        case 'O':
        case 'u':
        case 'U':
            // Switches for line styles: they take their three bytes and leave nothing in the text.
            return 3;
        default:
            return 0;
    }
}

// MTEXT's code at `at` (a backslash): how many bytes it takes.
size_t MTextCode(std::string_view text, size_t at, std::string& out) {
    if (at + 1 >= text.size()) return 1;  // a backslash at the end
    const char code = text[at + 1];
    switch (code) {
        case 'P':
        case 'N':
            out += '\n';
            return 2;
        case '~':
            out += ' ';
            return 2;
        case '\\':
        case '{':
        case '}':
            out += code;
            return 2;
        case 'L':
        case 'l':
        case 'O':
        case 'o':
        case 'K':
        case 'k':
        case 'X':
            return 2;
        case 'A':
        case 'C':
        case 'c':
        case 'F':
        case 'f':
        case 'H':
        case 'Q':
        case 'T':
        case 'W':
        case 'p': {
            // These codes carry a value that ends at a semicolon. \H2.5x; takes 7 bytes and shows
            // nothing. Without the semicolon the rest of the text counts as the value and is
            // dropped.
            const size_t end = text.find(';', at + 2);
            return end == std::string_view::npos ? text.size() - at : end + 1 - at;
        }
        case 'S': {
            // \Supper^lower; (or / or #): upper/lower.
            const size_t end = text.find(';', at + 2);
            const size_t stop = end == std::string_view::npos ? text.size() : end;
            for (size_t i = at + 2; i < stop; ++i) {
                const char c = text[i];
                // A backslash makes the next character literal, so an escaped ^ or # stays itself
                // instead of becoming a slash. \S1^2; comes out as 1/2.
                if (c == '\\' && i + 1 < stop) {
                    out += text[++i];
                } else {
                    out += c == '^' || c == '#' ? '/' : c;
                }
            }
            return stop + (end == std::string_view::npos ? 0 : 1) - at;
        }
        default:
            // Using up just the backslash lets the caller's next round copy the letter as ordinary
            // text.
            return 1;  // an unknown code: its letter is shown
    }
}

}  // namespace

std::string PlainText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        // MTEXT's own codes are not looked for here, so \P in such a text stays a backslash and a
        // P.
        size_t used = text[at] == '\\' ? Escape(text, at, out) : text[at] == '%' ? Special(text, at, out) : 0;
        if (used == 0) {
            out += text[at];
            used = 1;
        }
        at += used;
    }
    return out;
}

std::string PlainMText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        size_t used = 0;
        if (c == '\\') {
            used = Escape(text, at, out);
            // Tried second because MTextCode takes at least one byte whatever follows: run first,
            // it would strip the backslash from \U+ and \M+ and leave their digits in the text.
            if (used == 0) used = MTextCode(text, at, out);
        } else if (c == '%') {
            used = Special(text, at, out);
        } else if (c == '{' || c == '}') {
            // Bare braces just group formatting and are dropped. Escaped ones start with a
            // backslash and reach the output through MTextCode.
            used = 1;
        } else if (c == '^' && at + 1 < text.size() && (text[at + 1] == 'I' || text[at + 1] == 'J')) {
            out += text[at + 1] == 'I' ? '\t' : '\n';
            used = 2;
        }
        // Ensures that at moves on in each round: whatever no branch used up, such as a lone
        // percent sign, is copied as one byte.
        if (used == 0) {
            out += c;
            used = 1;
        }
        at += used;
    }
    return out;
}

}  // namespace dxfreader
