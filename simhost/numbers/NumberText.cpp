/*
 * Converts numbers to text and back without regard to the locale. Where the standard library can
 * convert floating-point values, its to_chars and from_chars do the work; elsewhere functions of
 * the same names in `fallback` take over. Hex, HexByte and Plain are common to both builds.
 */
#include "simhost/numbers/NumberText.h"

#if defined(__cpp_lib_to_chars) && !defined(OM_FORCE_NUMBER_FALLBACK)
#define OM_LIBRARY_NUMBERS 1
#elif defined(_WIN32)
#error "no exact fallback for the numbers with this C library: its printf may not round correctly"
#endif

namespace simhost::numbers {

#if OM_LIBRARY_NUMBERS

void AppendShortest(std::string& text, double value) {
    // That longest text has 24 characters, so the result always fits and no error needs checking.
    char buffer[32];  // "-2.2250738585072014e-308" is the longest
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

std::string Shortest(double value) {
    std::string text;
    AppendShortest(text, value);
    return text;
}

std::string Fixed(double value, int precision) {
    // A sign, 309 digits before the point, the point and the decimals.
    std::string text(static_cast<size_t>(precision) + 312, '\0');
    // to_chars adds no terminator; `ptr` marks the end, and the resize below cuts off the rest.
    // With two decimals the text needs at most 1 + 309 + 1 + 2 = 313 of the 314 characters.
    const std::to_chars_result result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, precision);
    text.resize(static_cast<size_t>(result.ptr - text.data()));
    return text;
}

std::string Scientific(double value, int precision) {
    // "-d.", the decimals and "e+308".
    std::string text(static_cast<size_t>(precision) + 9, '\0');
    const std::to_chars_result result = std::to_chars(text.data(), text.data() + text.size(), value,
                                                      std::chars_format::scientific, precision);
    text.resize(static_cast<size_t>(result.ptr - text.data()));
    return text;
}

// Skips no leading spaces and takes no plus sign. On failure `value` keeps what it held, so
// callers have to look at the returned error code.
std::from_chars_result Read(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

#else

std::string Shortest(double value) { return fallback::Shortest(value); }
void AppendShortest(std::string& text, double value) { fallback::AppendShortest(text, value); }
std::string Fixed(double value, int precision) { return fallback::Fixed(value, precision); }
std::string Scientific(double value, int precision) { return fallback::Scientific(value, precision); }
std::from_chars_result Read(const char* first, const char* last, double& value) {
    return fallback::Read(first, last, value);
}

#endif

std::string Hex(uint64_t value) {
    // 64 bits are at most 16 hexadecimal digits; there are no leading zeros, and 0 gives "0".
    char buffer[16];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    return std::string(buffer, result.ptr);
}

std::string HexByte(unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    // Always two digits, high half first: 0x0B gives "0b".
    return {digits[byte >> 4], digits[byte & 0xF]};
}

std::string Plain(double value) {
    if (value == 0.0) return "0";  // also -0
    // The shortest form may carry an exponent: 1e300 comes out as 1e+300.
    return Shortest(value);
}

}  // namespace simhost::numbers
