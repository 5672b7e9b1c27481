// The numbers by the C library: its printf rounds correctly (glibc, musl) and its
// strtod reads correctly, in the "C" locale for this thread while they run. The
// grammar and the range answers of from_chars are checked here, before strtod.
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <locale.h>

#include "simhost/NumberText.h"

namespace simhost::numbers::fallback {
namespace {

class InCLocale {
public:
    InCLocale() : previous_(uselocale(CLocale())) {}
    ~InCLocale() { uselocale(previous_); }
    InCLocale(const InCLocale&) = delete;
    InCLocale& operator=(const InCLocale&) = delete;

private:
    static locale_t CLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return c;
    }
    locale_t previous_;
};

// "inf", "-inf", "nan" or "-nan" as to_chars writes them; false for a finite value.
bool NotFinite(double value, std::string& text) {
    if (std::isfinite(value)) return false;
    text = std::signbit(value) ? "-" : "";
    text += std::isnan(value) ? "nan" : "inf";
    return true;
}

std::string Finished(std::string text, int size) {
    text.resize(static_cast<size_t>(size));
    return text;
}

// value (finite, >= 0) as d.ddd...e+XX with count significant digits, correctly rounded.
struct Decimal {
    std::string digits;  // no point, digits.size() >= 1
    int exponent = 0;    // of the first digit
};

Decimal Rounded(double value, int count) {
    char buffer[40];
    {
        const InCLocale c;
        std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, value);
    }
    Decimal decimal;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') decimal.digits += *p;
    }
    decimal.exponent = std::atoi(p + 1);
    return decimal;
}

double ReadBack(const Decimal& decimal) {
    std::string text(1, decimal.digits[0]);
    text += '.';
    text.append(decimal.digits, 1, std::string::npos);
    text += 'e';
    text += std::to_string(decimal.exponent);
    const InCLocale c;
    return std::strtod(text.c_str(), nullptr);
}

// The next decimal of as many digits above (up) or below.
void Step(Decimal& decimal, bool up) {
    std::string& digits = decimal.digits;
    size_t i = digits.size();
    const char carry = up ? '9' : '0';
    while (i > 0 && digits[i - 1] == carry) digits[--i] = up ? '0' : '9';
    if (i == 0) {  // 99..9 + 1: one power of ten up, as many digits
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++decimal.exponent;
        return;
    }
    digits[i - 1] = static_cast<char>(digits[i - 1] + (up ? 1 : -1));
    if (digits[0] == '0') {  // 10..0 - 1: one power of ten down, where the steps are ten times finer
        digits.erase(digits.begin());
        digits += '9';
        --decimal.exponent;
    }
}

// A decimal of count digits that reads back to value, the nearest such; false if none.
bool ReadsBack(double value, int count, Decimal& found) {
    found = Rounded(value, count);
    const double back = ReadBack(found);
    if (back == value) return true;
    // Only at a power of two, where the gap below is half the gap above, can the other
    // neighbour read back when the nearest does not.
    Step(found, back < value);
    return ReadBack(found) == value;
}

void Trim(Decimal& decimal) {
    std::string& digits = decimal.digits;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// The fewest significant digits that read back to value, the nearest of them to it. If
// some decimal of n digits reads back, so does one of n + 1 (the same number), and 17
// digits always read back.
Decimal ShortestDecimal(double value) {
    Decimal found;
    if (value >= std::numeric_limits<double>::min()) {
        // A normal double reads back from a span narrower than 2^-52 of it, and two
        // decimals of at most 15 digits lie at least 10^-15 of it apart: at most one of
        // them reads back. So a decimal of 16 digits that reads back, with its zeros
        // dropped, is the answer if it has fewer than 16; else one of 15 is tried.
        if (!ReadsBack(value, 16, found)) return Rounded(value, 17);
        Trim(found);
        if (found.digits.size() < 16) return found;
        Decimal shorter;
        if (!ReadsBack(value, 15, shorter)) return found;
        Trim(shorter);
        return shorter;
    }
    // A subnormal reads back from a wider span: the fewest digits by halving.
    int low = 1;
    int high = 17;
    found = Rounded(value, high);
    while (low < high) {
        const int middle = (low + high) / 2;
        Decimal decimal;
        if (ReadsBack(value, middle, decimal)) {
            high = middle;
            found = decimal;
        } else {
            low = middle + 1;
        }
    }
    Trim(found);
    return found;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWith(const char* first, const char* last, const char* word) {
    for (; *word != '\0'; ++word, ++first) {
        if (first == last || Lower(*first) != *word) return false;
    }
    return true;
}

}  // namespace

std::string Shortest(double value) {
    std::string text;
    if (NotFinite(value, text)) return text;
    text = std::signbit(value) ? "-" : "";
    if (value == 0) return text + "0";
    const double magnitude = std::fabs(value);
    const Decimal decimal = ShortestDecimal(magnitude);
    const std::string& digits = decimal.digits;

    const int count = static_cast<int>(digits.size());
    const int exponent = decimal.exponent;
    const int lastDigitPower = exponent - (count - 1);
    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    const int scientificSize = count + (count > 1 ? 1 : 0) + 2 + exponentDigits;
    const int fixedSize = lastDigitPower >= 0 ? count + lastDigitPower
                          : exponent >= 0     ? count + 1
                                              : count + 1 - exponent;
    if (scientificSize < fixedSize) {
        text += digits[0];
        if (count > 1) text += "." + digits.substr(1);
        text += exponent < 0 ? "e-" : "e+";
        const std::string power = std::to_string(std::abs(exponent));
        if (power.size() < 2) text += '0';
        return text + power;
    }
    if (lastDigitPower >= 0) return text + Fixed(magnitude, 0);  // a whole number, every digit exact
    if (exponent >= 0) {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        return text + digits.substr(0, whole) + "." + digits.substr(whole);
    }
    return text + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
}

std::string Fixed(double value, int precision) {
    std::string text;
    if (NotFinite(value, text)) return text;
    const InCLocale c;
    const int size = std::snprintf(nullptr, 0, "%.*f", precision, value);
    text.assign(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", precision, value);
    return Finished(std::move(text), size);
}

std::string Scientific(double value, int precision) {
    std::string text;
    if (NotFinite(value, text)) return text;
    const InCLocale c;
    const int size = std::snprintf(nullptr, 0, "%.*e", precision, value);
    text.assign(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*e", precision, value);
    return Finished(std::move(text), size);
}

std::from_chars_result Read(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    const double sign = negative ? -1.0 : 1.0;
    if (StartsWith(p, last, "inf")) {
        p += 3;
        if (StartsWith(p, last, "inity")) p += 5;
        value = sign * std::numeric_limits<double>::infinity();
        return {p, std::errc()};
    }
    if (StartsWith(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        value = std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
        return {p, std::errc()};
    }
    // Digits, an optional point and digits, at least one digit in all; then an exponent
    // if it has digits.
    bool digits = false;
    bool nonzero = false;
    for (; p != last && IsDigit(*p); ++p) {
        digits = true;
        nonzero = nonzero || *p != '0';
    }
    if (p != last && *p == '.') {
        for (++p; p != last && IsDigit(*p); ++p) {
            digits = true;
            nonzero = nonzero || *p != '0';
        }
    }
    if (!digits) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    const std::string text(first, p);
    double parsed = 0.0;
    {
        const InCLocale c;
        parsed = std::strtod(text.c_str(), nullptr);
    }
    if (std::isinf(parsed) || (parsed == 0.0 && nonzero)) return {p, std::errc::result_out_of_range};
    value = parsed;
    return {p, std::errc()};
}

}  // namespace simhost::numbers::fallback
