/*
 * Turns the text of one session line into tokens, and the text of a token into a number.
 * TokenizeLine walks the line once by byte index and stops at the first fault, which it reports in
 * the result's error text. Quoted texts are also kept in pieces, so that a later conversion can
 * tell written characters from bytes given as \xNN. ParseDouble and ParseInt work on one token's
 * text, demand that all of it is used, and answer with a reason instead of a message. No state is
 * kept between calls.
 */
#include "simhost/session/ScriptTokens.h"

#include "simhost/numbers/NumberText.h"
#include "simhost/session/ShownText.h"

#include <cstdint>

namespace simhost {
namespace {

// '\r' counts as white space, so a line that ended in CR LF loses its CR here.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Joins bytes to the last piece while the raw flag stays the same and opens a new piece when it
// changes: ab\x41c becomes the pieces ab, A (raw) and c.
void AppendPiece(ScriptToken& token, bool raw, const std::string& bytes) {
    if (token.pieces.empty() || token.pieces.back().raw != raw) token.pieces.push_back({raw, ""});
    token.pieces.back().bytes += bytes;
}

std::string_view Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The power of ten of a decimal number's leading digit as written ("120" 2,
// "0.05e3" 1): from_chars only says that the number is out of range, not which way.
long DecimalOrder(std::string_view text) {
    // In "120" the 1 sets nonzero and the two digits after it raise the order to 2. In "0.05e3"
    // the fraction digits 0 and 5 lower it to -2, and the exponent 3 brings it to 1.
    size_t i = 0;
    long order = 0;
    bool nonzero = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        if (nonzero) ++order;
        nonzero = nonzero || text[i] != '0';
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            if (nonzero) continue;
            --order;
            nonzero = text[i] != '0';
        }
    }
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            // Further digits are dropped once the exponent has reached 1000000, so it stays below
            // 10000000 and cannot overflow a long.
            if (exponent < 1000000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return order + exponent;
}

// The token without one leading '+'; nothing when it is empty or has two signs.
bool Unsigned(std::string_view& text) {
    // Shortens the caller's own view, so the parsing that follows starts after the plus sign.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    return !text.empty() && text[0] != '+';
}

// The character at i as a message shows it (a stray byte alone).
std::string CharacterAt(std::string_view line, size_t i) {
    const size_t length = Utf8CharLength(line, i);
    return ShownText(line.substr(i, length == 0 ? 1 : length));
}

}  // namespace

// On a fault the result holds the error and the tokens read so far, while content stays empty;
// callers look at error first.
TokenizedLine TokenizeLine(std::string_view line) {
    TokenizedLine result;
    size_t i = 0;
    size_t contentEnd = line.size();
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            contentEnd = i;
            break;
        }
        ScriptToken token;
        if (line[i] != '"') {
            // A word runs to white space or a quote, so '#' starts a comment only where a token
            // could start: a#b is one word.
            const size_t start = i;
            while (i < line.size() && !IsSpace(line[i]) && line[i] != '"') ++i;
            token.text = std::string(line.substr(start, i - start));
            if (i < line.size() && line[i] == '"') {
                result.error = "a quote inside the word '" + ShownText(token.text) + "'";
                return result;
            }
            result.tokens.push_back(token);
            continue;
        }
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
            // A backslash as the last byte leaves the loop with closed still false, so the line is
            // reported as an unclosed text.
            if (i + 1 >= line.size()) break;
            const char escaped = line[i + 1];
            if (escaped == '"' || escaped == '\\') {
                token.text += escaped;
                AppendPiece(token, false, std::string(1, escaped));
                i += 2;
            } else if (escaped == 'x' && i + 3 < line.size() && HexDigit(line[i + 2]) >= 0 &&
                       HexDigit(line[i + 3]) >= 0) {
                // \x41 gives 4 * 16 + 1 = 65, the letter A.
                const char byte = static_cast<char>(HexDigit(line[i + 2]) * 16 + HexDigit(line[i + 3]));
                token.text += byte;
                AppendPiece(token, true, std::string(1, byte));
                i += 4;
            } else {
                result.error = "unknown escape '\\" + CharacterAt(line, i + 1) +
                               "' in a quoted text (use \\\", \\\\ or \\xNN)";
                return result;
            }
        }
        if (!closed) {
            result.error = "a quoted text is not closed";
            return result;
        }
        // A closing quote must be followed by white space, a comment or the end of the line, so
        // that "a"b is not silently read as two tokens.
        if (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
            result.error = "a quoted text runs into '" + CharacterAt(line, i) + "'";
            return result;
        }
        result.tokens.push_back(token);
    }
    result.content = std::string(Trim(line.substr(0, contentEnd)));
    return result;
}

NumberProblem ParseDouble(std::string_view text, double& value) {
    if (!Unsigned(text)) return NumberProblem::NotANumber;
    const char* const end = text.data() + text.size();
    double parsed = 0.0;
    const std::from_chars_result result = numbers::Read(text.data(), end, parsed);
    // Leftover characters are tested before the error code, so 1e999x is reported as not a number
    // rather than as out of range.
    if (result.ptr != end) return NumberProblem::NotANumber;
    if (result.ec == std::errc::result_out_of_range) {
        // The sign is skipped because DecimalOrder expects a digit or a point first. 1e400 has
        // order 400 and is too large; 1e-400 has order -400 and is too near zero.
        const size_t digits = text[0] == '-' ? 1 : 0;
        return DecimalOrder(text.substr(digits)) > 0 ? NumberProblem::OutOfRange : NumberProblem::TooNearZero;
    }
    if (result.ec != std::errc()) return NumberProblem::NotANumber;
    value = parsed;
    return NumberProblem::None;
}

NumberProblem ParseInt(std::string_view text, int& value) {
    if (!Unsigned(text)) return NumberProblem::NotANumber;
    const char* const end = text.data() + text.size();
    int parsed = 0;
    const std::from_chars_result result = numbers::ReadInteger(text.data(), end, parsed);
    if (result.ptr != end) return NumberProblem::NotANumber;
    if (result.ec == std::errc::result_out_of_range) return NumberProblem::OutOfRange;
    if (result.ec != std::errc()) return NumberProblem::NotANumber;
    value = parsed;
    return NumberProblem::None;
}

}  // namespace simhost
