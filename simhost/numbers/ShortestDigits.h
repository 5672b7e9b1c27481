// The shortest decimal that reads back to a double: the fewest significant digits, and
// of those the nearest to the value, a tie to an even last digit, as std::to_chars
// gives them. Exact, in 64- and 128-bit integer arithmetic (the Ryu method): a reader
// takes a decimal back to the value when it lies within half the gap to the
// neighbouring double on its side, and the digits of that interval's ends are found
// by multiplying with a power of five held to 125 bits.
#pragma once

#include <cstdint>

namespace simhost::numbers {

struct ShortestDecimal {
    uint64_t digits = 0;  // no trailing zero, at most 17 digits
    int exponent = 0;     // of the last digit: the value is digits * 10^exponent
};

// value finite and > 0.
ShortestDecimal ShortestDigits(double value);

}  // namespace simhost::numbers
