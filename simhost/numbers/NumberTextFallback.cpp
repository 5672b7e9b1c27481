// The numbers without the C++ library's to_chars and from_chars. The shortest form and
// the fixed forms of most values are integer arithmetic here: a C library's printf
// and strtod go through long double, which WebAssembly emulates in software, and a
// cursor motion's journal writes hundreds of numbers. The rest is the C library's: its
// printf rounds correctly (glibc, musl) and its strtod reads correctly, in the "C"
// locale for this thread while they run. The grammar and the range answers of
// from_chars are checked here, before strtod.
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

#include <locale.h>

#include "simhost/numbers/NumberText.h"
#include "simhost/numbers/ShortestDigits.h"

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

// value (finite) = significand * 2^exponent, the significand below 2^53.
void Split(double value, uint64_t& significand, int& exponent) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    significand = biased == 0 ? fraction : fraction | uint64_t{1} << 52;
    exponent = (biased == 0 ? 1 : biased) - 1075;
}

// magnitude * 10^precision rounded to an integer, a tie to even, where every step is exact
// in 64 bits; false where it is not (huge values, tiny ones, long precisions).
bool ScaledExactly(double magnitude, int precision, uint64_t& scaled) {
    static constexpr uint64_t kPowersOfTen[] = {
        1,         10,         100,         1'000,         10'000,        100'000,
        1'000'000, 10'000'000, 100'000'000, 1'000'000'000, 10'000'000'000};
    if (precision >= static_cast<int>(std::size(kPowersOfTen))) return false;
    uint64_t significand = 0;
    int exponent = 0;
    Split(magnitude, significand, exponent);
    const uint64_t power = kPowersOfTen[precision];
    if (significand > UINT64_MAX / power) return false;
    const uint64_t product = significand * power;
    if (exponent >= 0) {
        if (exponent >= 64 || product > (UINT64_MAX >> exponent)) return false;
        scaled = product << exponent;
        return true;
    }
    const int shift = -exponent;
    if (shift > 64) {  // product < 2^64 <= 2^(shift - 1): below one half
        scaled = 0;
        return true;
    }
    if (shift == 64) return false;
    const uint64_t half = uint64_t{1} << (shift - 1);
    const uint64_t rest = product & ((half << 1) - 1);
    scaled = product >> shift;
    if (rest > half || (rest == half && scaled % 2 == 1)) ++scaled;
    return true;
}

char* WriteDigits(uint64_t value, char* out) {
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) *out++ = reversed[--count];
    return out;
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

void AppendShortest(std::string& text, double value) {
    if (std::string shown; NotFinite(value, shown)) {
        text += shown;
        return;
    }
    char buffer[32];  // "-2.2250738585072014e-308"; a fixed form is chosen only when shorter
    char* out = buffer;
    if (std::signbit(value)) *out++ = '-';
    if (value == 0) {
        *out++ = '0';
        text.append(buffer, out);
        return;
    }
    const double magnitude = std::fabs(value);
    const ShortestDecimal decimal = ShortestDigits(magnitude);
    char digits[20];
    const int count = static_cast<int>(WriteDigits(decimal.digits, digits) - digits);
    const int lastDigitPower = decimal.exponent;
    const int exponent = lastDigitPower + count - 1;  // of the first digit
    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    const int scientificSize = count + (count > 1 ? 1 : 0) + 2 + exponentDigits;
    const int fixedSize = lastDigitPower >= 0 ? count + lastDigitPower
                          : exponent >= 0     ? count + 1
                                              : count + 1 - exponent;
    const auto append = [&out](const char* from, int size) {
        std::memcpy(out, from, static_cast<size_t>(size));
        out += size;
    };
    if (scientificSize < fixedSize) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            append(digits + 1, count - 1);
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        if (std::abs(exponent) < 10) *out++ = '0';
        out = WriteDigits(static_cast<uint64_t>(std::abs(exponent)), out);
        text.append(buffer, out);
        return;
    }
    if (lastDigitPower >= 0) {
        text.append(buffer, out);
        text += Fixed(magnitude, 0);  // a whole number: every digit exact
        return;
    }
    if (exponent >= 0) {
        append(digits, exponent + 1);
        *out++ = '.';
        append(digits + exponent + 1, count - exponent - 1);
        text.append(buffer, out);
        return;
    }
    *out++ = '0';
    *out++ = '.';
    for (int zeros = -exponent - 1; zeros > 0; --zeros) *out++ = '0';
    append(digits, count);
    text.append(buffer, out);
}

std::string Shortest(double value) {
    std::string text;
    AppendShortest(text, value);
    return text;
}

std::string Fixed(double value, int precision) {
    std::string text;
    if (NotFinite(value, text)) return text;
    uint64_t scaled = 0;
    if (ScaledExactly(std::fabs(value), precision, scaled)) {
        char digits[20];
        const int count = static_cast<int>(WriteDigits(scaled, digits) - digits);
        if (std::signbit(value)) text += '-';
        const int whole = count - precision;
        if (whole > 0) {
            text.append(digits, static_cast<size_t>(whole));
        } else {
            text += '0';
        }
        if (precision > 0) {
            text += '.';
            if (whole < 0) text.append(static_cast<size_t>(-whole), '0');
            text.append(digits + std::max(whole, 0), static_cast<size_t>(count - std::max(whole, 0)));
        }
        return text;
    }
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
