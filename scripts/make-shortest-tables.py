#!/usr/bin/env python3
"""Writes simhost/numbers/ShortestDigitTables.cpp: the powers of five that the shortest-digits
writer multiplies by, each as the two 64-bit halves of a 125-bit number, computed
exactly with Python's integers.

  kPowersOfFive[i]        = 5^i scaled by a power of two to 125 bits, i = 0..325
  kInversePowersOfFive[q] = floor(2^(bits(q) - 1 + 125) / 5^q) + 1, q = 0..291

where bits(q) is the bit length of 5^q. The ranges cover every binary exponent of a
double (simhost/numbers/ShortestDigits.cpp says why).

    scripts/make-shortest-tables.py [OUTPUT]   (default: the file in the source tree)
"""
import os
import sys

BITS = 125
POWERS = 326
INVERSES = 292
MASK = (1 << 64) - 1


def pair(value):
    assert 0 < value < 1 << 128
    return "{%du, %du}" % (value & MASK, value >> 64)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "simhost", "numbers", "ShortestDigitTables.cpp")
    lines = [
        "// Written by scripts/make-shortest-tables.py: do not edit.",
        '#include "simhost/numbers/ShortestDigitTables.h"',
        "",
        "namespace simhost::numbers::shortest {",
        "",
        "const uint64_t kPowersOfFive[kPowersOfFiveCount][2] = {",
    ]
    for i in range(POWERS):
        power = 5**i
        shift = power.bit_length() - BITS
        lines.append("    %s," % pair(power >> shift if shift >= 0 else power << -shift))
    lines += ["};", "", "const uint64_t kInversePowersOfFive[kInversePowersOfFiveCount][2] = {"]
    for q in range(INVERSES):
        power = 5**q
        lines.append("    %s," % pair((1 << (power.bit_length() - 1 + BITS)) // power + 1))
    lines += ["};", "", "}  // namespace simhost::numbers::shortest", ""]
    with open(output, "w") as out:
        out.write("\n".join(lines))


main()
