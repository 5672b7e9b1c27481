#include "simhost/numbers/ShortestDigits.h"

#include "simhost/numbers/ShortestDigitTables.h"

#include <cstring>

namespace simhost::numbers {
namespace {

using shortest::kInversePowersOfFive;
using shortest::kPowerBits;
using shortest::kPowersOfFive;

constexpr int kFractionBits = 52;
constexpr int kExponentBias = 1023;

// floor(log10(2^e)), floor(log10(5^e)) and the bit length of 5^e, for 0 <= e <= 1650:
// the fixed-point constants are exact enough over that range.
int Log10OfPowerOfTwo(int e) { return static_cast<int>((static_cast<uint32_t>(e) * 78913) >> 18); }
int Log10OfPowerOfFive(int e) { return static_cast<int>((static_cast<uint32_t>(e) * 732923) >> 20); }
int BitsOfPowerOfFive(int e) { return static_cast<int>(((static_cast<uint32_t>(e) * 1217359) >> 19) + 1); }

int FactorsOfFive(uint64_t value) {
    int count = 0;
    for (; value % 5 == 0; value /= 5) ++count;
    return count;
}

bool MultipleOfPowerOfFive(uint64_t value, int power) { return FactorsOfFive(value) >= power; }
bool MultipleOfPowerOfTwo(uint64_t value, int power) { return (value & ((uint64_t{1} << power) - 1)) == 0; }

// The high 64 bits of a * b, and the low ones in low.
uint64_t MultiplyHigh(uint64_t a, uint64_t b, uint64_t& low) {
    const uint64_t aLow = a & 0xFFFFFFFF;
    const uint64_t aHigh = a >> 32;
    const uint64_t bLow = b & 0xFFFFFFFF;
    const uint64_t bHigh = b >> 32;
    const uint64_t lowLow = aLow * bLow;
    const uint64_t lowHigh = aLow * bHigh;
    const uint64_t highLow = aHigh * bLow;
    const uint64_t highHigh = aHigh * bHigh;
    const uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFF) + (highLow & 0xFFFFFFFF);
    low = (middle << 32) | (lowLow & 0xFFFFFFFF);
    return highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
}

// floor(m * factor / 2^shift) for a 125- or 126-bit factor and 64 < shift < 128 + 64,
// where the result fits 64 bits.
uint64_t MultiplyShift(uint64_t m, const uint64_t factor[2], int shift) {
    uint64_t low0 = 0;
    const uint64_t high0 = MultiplyHigh(m, factor[0], low0);
    uint64_t low1 = 0;
    const uint64_t high1 = MultiplyHigh(m, factor[1], low1);
    // (high1:low1) + high0 is m * factor / 2^64.
    const uint64_t sumLow = low1 + high0;
    const uint64_t sumHigh = high1 + (sumLow < low1 ? 1 : 0);
    const int rest = shift - 64;
    if (rest == 0) return sumLow;
    if (rest >= 64) return sumHigh >> (rest - 64);
    return (sumHigh << (64 - rest)) | (sumLow >> rest);
}

}  // namespace

ShortestDecimal ShortestDigits(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const uint64_t fraction = bits & ((uint64_t{1} << kFractionBits) - 1);
    const int biased = static_cast<int>(bits >> kFractionBits);

    // value = m2 * 2^e2 with two bits more, so that the interval's ends (half a gap
    // either side) are integers too: 4 * m2 +- 2, or - 1 below a power of two.
    const int e2 = (biased == 0 ? 1 : biased) - kExponentBias - kFractionBits - 2;
    const uint64_t m2 = biased == 0 ? fraction : fraction | uint64_t{1} << kFractionBits;
    // A reader rounds a halfway text to the even significand: that end is value's too.
    const bool endsIncluded = (m2 & 1) == 0;
    const uint64_t mv = 4 * m2;
    const uint64_t belowShift = (fraction != 0 || biased <= 1) ? 1 : 0;  // 0: the gap below is half

    // vr, vp and vm: value and its interval's upper and lower ends times 10^-e10,
    // truncated; and whether what the truncations dropped was zero.
    uint64_t vr = 0;
    uint64_t vp = 0;
    uint64_t vm = 0;
    int e10 = 0;
    bool vmDroppedOnlyZeros = false;
    bool vrDroppedOnlyZeros = false;
    if (e2 >= 0) {
        const int q = Log10OfPowerOfTwo(e2) - (e2 > 3 ? 1 : 0);
        e10 = q;
        const int k = kPowerBits + BitsOfPowerOfFive(q) - 1;
        const int shift = -e2 + q + k;
        vr = MultiplyShift(mv, kInversePowersOfFive[q], shift);
        vp = MultiplyShift(mv + 2, kInversePowersOfFive[q], shift);
        vm = MultiplyShift(mv - 1 - belowShift, kInversePowersOfFive[q], shift);
        if (q <= 21) {
            // Only here can the ends or the value be multiples of 10^q: exactly then
            // nothing was dropped.
            if (mv % 5 == 0) {
                vrDroppedOnlyZeros = MultipleOfPowerOfFive(mv, q);
            } else if (endsIncluded) {
                vmDroppedOnlyZeros = MultipleOfPowerOfFive(mv - 1 - belowShift, q);
            } else {
                vp -= MultipleOfPowerOfFive(mv + 2, q) ? 1 : 0;  // an excluded end is not a candidate
            }
        }
    } else {
        const int q = Log10OfPowerOfFive(-e2) - (-e2 > 1 ? 1 : 0);
        e10 = q + e2;
        const int i = -e2 - q;
        const int k = BitsOfPowerOfFive(i) - kPowerBits;
        const int shift = q - k;
        vr = MultiplyShift(mv, kPowersOfFive[i], shift);
        vp = MultiplyShift(mv + 2, kPowersOfFive[i], shift);
        vm = MultiplyShift(mv - 1 - belowShift, kPowersOfFive[i], shift);
        if (q <= 1) {
            // mv has at least two factors of two, so nothing was dropped from it.
            vrDroppedOnlyZeros = true;
            if (endsIncluded) {
                vmDroppedOnlyZeros = belowShift == 1;  // mm = mv - 2 is even
            } else {
                --vp;  // mp = mv + 2 is even: an excluded end
            }
        } else if (q < 63) {
            vrDroppedOnlyZeros = MultipleOfPowerOfTwo(mv, q);
        }
    }

    // Drop digits while the interval still holds a shorter decimal.
    int removed = 0;
    int lastRemovedDigit = 0;
    uint64_t output = 0;
    if (vmDroppedOnlyZeros || vrDroppedOnlyZeros) {
        for (; vp / 10 > vm / 10; ++removed) {
            vmDroppedOnlyZeros = vmDroppedOnlyZeros && vm % 10 == 0;
            vrDroppedOnlyZeros = vrDroppedOnlyZeros && lastRemovedDigit == 0;
            lastRemovedDigit = static_cast<int>(vr % 10);
            vr /= 10;
            vp /= 10;
            vm /= 10;
        }
        if (vmDroppedOnlyZeros) {
            // The lower end is exact and included: it may lose more zeros.
            for (; vm % 10 == 0; ++removed) {
                vrDroppedOnlyZeros = vrDroppedOnlyZeros && lastRemovedDigit == 0;
                lastRemovedDigit = static_cast<int>(vr % 10);
                vr /= 10;
                vp /= 10;
                vm /= 10;
            }
        }
        // Exactly halfway: to the even digit.
        if (vrDroppedOnlyZeros && lastRemovedDigit == 5 && vr % 2 == 0) lastRemovedDigit = 4;
        const bool atExcludedEnd = vr == vm && (!endsIncluded || !vmDroppedOnlyZeros);
        output = vr + ((atExcludedEnd || lastRemovedDigit >= 5) ? 1 : 0);
    } else {
        // Nothing exact: no tie, and the lower end is never a candidate.
        bool roundUp = false;
        for (; vp / 10 > vm / 10; ++removed) {
            roundUp = vr % 10 >= 5;
            vr /= 10;
            vp /= 10;
            vm /= 10;
        }
        output = vr + ((vr == vm || roundUp) ? 1 : 0);
    }
    ShortestDecimal decimal{output, e10 + removed};
    // The dropping stops at the shortest length; a value of that length may still end
    // in zeros (100 as 1 * 10^2).
    while (decimal.digits != 0 && decimal.digits % 10 == 0) {
        decimal.digits /= 10;
        ++decimal.exponent;
    }
    return decimal;
}

}  // namespace simhost::numbers
