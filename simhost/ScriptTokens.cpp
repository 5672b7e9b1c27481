/*
 * Splits a line of text into tokens and reads whole strings as numbers. TokenizeLine walks the
 * line once with a single index: each pass skips a space, stops at a comment, or takes a bare word
 * or a quoted text. The first error ends the walk with the earlier tokens kept and content still
 * empty, so callers must look at error before using the rest. The number parsers work on their own
 * and answer nothing unless the whole text is used up.
 */
#include "simhost/ScriptTokens.h"

#include <charconv>
#include <cstdint>

namespace simhost {
namespace {

// A newline is not in the list, so one left in the line would become part of a word.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendPiece(ScriptToken& token, bool raw, const std::string& bytes) {
    // A new piece starts only when raw changes: ab\xB0\xA1c gives three pieces, "ab", the two raw
    // bytes together, and "c".
    if (token.pieces.empty() || token.pieces.back().raw != raw) token.pieces.push_back({raw, ""});
    token.pieces.back().bytes += bytes;
}

std::string Trim(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

TokenizedLine TokenizeLine(const std::string& line) {
    TokenizedLine result;
    size_t i = 0;
    size_t contentEnd = line.size();
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        // Reached only where a token could start, so a#b stays one word while a #b ends after a.
        if (line[i] == '#') {
            contentEnd = i;
            break;
        }
        ScriptToken token;
        if (line[i] != '"') {
            const size_t start = i;
            while (i < line.size() && !IsSpace(line[i]) && line[i] != '"') ++i;
            token.text = line.substr(start, i - start);
            if (i < line.size() && line[i] == '"') {
                result.error = "a quote inside the word '" + token.text + "'";
                return result;
            }
            result.tokens.push_back(token);
            continue;
        }
        // An empty quoted text still yields a token, with empty text and no pieces; quoted is what
        // marks it as given.
        token.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            const char c = line[i];
            if (c == '"') {
                closed = true;
                ++i;
                break;
            }
            if (c != '\\') {
                token.text += c;
                AppendPiece(token, false, std::string(1, c));
                ++i;
                continue;
            }
            // A backslash as the last character leaves the loop with closed still false, so it is
            // reported as an unclosed text.
            if (i + 1 >= line.size()) break;
            const char escaped = line[i + 1];
            if (escaped == '"' || escaped == '\\') {
                token.text += escaped;
                AppendPiece(token, false, std::string(1, escaped));
                i += 2;
            } else if (escaped == 'x' && i + 3 < line.size() && HexDigit(line[i + 2]) >= 0 &&
                       HexDigit(line[i + 3]) >= 0) {
                // \x4A gives 4 * 16 + 10 = 74. The condition above needs both digits, so \x4
                // followed by the closing quote is an unknown escape.
                const char byte = static_cast<char>(HexDigit(line[i + 2]) * 16 + HexDigit(line[i + 3]));
                token.text += byte;
                AppendPiece(token, true, std::string(1, byte));
                i += 4;
            } else {
                result.error = "unknown escape '\\" + std::string(1, escaped) +
                               "' in a quoted text (use \\\", \\\\ or \\xNN)";
                return result;
            }
        }
        if (!closed) {
            result.error = "a quoted text is not closed";
            return result;
        }
        // A comment may follow the closing quote directly, but another word or quote may not.
        if (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
            result.error = "a quoted text runs into '" + std::string(1, line[i]) + "'";
            return result;
        }
        result.tokens.push_back(token);
    }
    result.content = Trim(line.substr(0, contentEnd));
    return result;
}

std::optional<double> ParseDouble(const std::string& text) {
    std::string digits = text;
    // std::from_chars accepts no leading plus sign, so one is removed first.
    if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
    if (digits.empty() || digits[0] == '+') return std::nullopt;
    double value = 0.0;
    const char* end = digits.data() + digits.size();
    const std::from_chars_result result = std::from_chars(digits.data(), end, value);
    // Both tests are needed: "12mm" reads as 12 but stops at the m, and a value out of range sets
    // ec.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(const std::string& text) {
    std::string digits = text;
    if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
    if (digits.empty() || digits[0] == '+') return std::nullopt;
    int value = 0;
    const char* end = digits.data() + digits.size();
    const std::from_chars_result result = std::from_chars(digits.data(), end, value);
    // "1.5" is refused because reading stops at the point, and a number too large for int because
    // ec is set.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

}  // namespace simhost
