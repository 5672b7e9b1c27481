// Numbers as text, the same bytes and values with every standard library and in every
// locale: the shortest text that reads back to the same double, fixed and scientific
// with a precision, and reading with std::from_chars's answers (no '+', no leading
// space, "inf", "infinity", "nan", "nan(...)", out-of-range values refused with the
// value left alone). Where the library has no floating-point to_chars / from_chars
// (or OM_FORCE_NUMBER_FALLBACK is defined), exact methods of our own give the same
// results: the shortest digits in integer arithmetic, fixed forms by integers where
// those are exact, the C library's correctly rounded printf and strtod for the rest.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace simhost::numbers {

// As std::to_chars(value): the shorter of fixed and scientific ("1e+05", "0.001").
std::string Shortest(double value);
void AppendShortest(std::string& text, double value);  // the same onto text
// The same, but zero is "0" whatever its sign: what a file or a message shows.
std::string Plain(double value);
// As std::to_chars(value, chars_format::fixed / scientific, precision), precision >= 0.
std::string Fixed(double value, int precision);
std::string Scientific(double value, int precision);
// As std::from_chars(first, last, value) in the general format.
std::from_chars_result Read(const char* first, const char* last, double& value);

// Integers: the library's own conversions, whole in every library.
std::string Hex(uint64_t value);          // lower-case digits, no prefix
std::string HexByte(unsigned char byte);  // always two digits
template <typename Integer>
std::from_chars_result ReadInteger(const char* first, const char* last, Integer& value, int base = 10) {
    return std::from_chars(first, last, value, base);
}

// The exact methods, built where they can be compared with the library's own.
namespace fallback {
std::string Shortest(double value);
void AppendShortest(std::string& text, double value);
std::string Fixed(double value, int precision);
std::string Scientific(double value, int precision);
std::from_chars_result Read(const char* first, const char* last, double& value);
}  // namespace fallback

}  // namespace simhost::numbers
