/*
 * Skips leading whitespace, takes one optional sign and reads digits up to the first other
 * character; text without digits gives 0.
 */
#include "settings/DecimalText.h"

#include <climits>

namespace {

// isspace in the C locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

int DecimalTextToInt(std::string_view text) noexcept {
    std::size_t pos = 0;
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Accumulated as a negative number, whose range holds INT_MIN.
    int value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        const int digit = text[pos] - '0';
        // Tested before multiplying. With a 32-bit int and digit 9 the bound is -214748363, so a
        // value of -214748364 saturates; with digit 8 it still fits.
        if (value < (INT_MIN + digit) / 10) return negative ? INT_MIN : INT_MAX;
        value = value * 10 - digit;
    }
    if (negative) return value;
    return value == INT_MIN ? INT_MAX : -value;
}
