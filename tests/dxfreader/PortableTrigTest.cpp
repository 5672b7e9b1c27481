/*
 * Holds the portable trigonometry to exact equality at quarter turns, axes and diagonals, and to
 * error bounds elsewhere. The bound tests take the standard library's long double result as the
 * reference and are built only with glibc. They draw their arguments from Inputs, which starts
 * from the same state in each test, so a failing value comes back on the next run.
 */
#include "simhost/dxfreader/PortableTrig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using dxfreader::Atan2;
using dxfreader::Atan2Degrees;
using dxfreader::SinCosDegrees;
using dxfreader::SinCosRadians;

TEST(PortableTrig, MultiplesOf90DegreesAreExact) {
    struct Case {
        double degrees;
        double sine;
        double cosine;
    };
    // Large angles must reduce without error: 9e15 is 25e12 whole turns, and 1234567 quarter turns
    // leave 3 over, which is 270 degrees.
    const Case cases[] = {{0, 0, 1},   {90, 1, 0},   {180, 0, -1},  {270, -1, 0},
                          {360, 0, 1}, {-90, -1, 0}, {-180, 0, -1}, {-270, 1, 0},
                          {450, 1, 0}, {-720, 0, 1}, {9e15, 0, 1},  {90.0 * 1234567, -1, 0}};
    for (const Case& c : cases) {
        const dxfreader::SineCosine r = SinCosDegrees(c.degrees);
        EXPECT_EQ(r.sine, c.sine) << c.degrees;
        EXPECT_EQ(r.cosine, c.cosine) << c.degrees;
        // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign of a zero sine needs its own check.
        EXPECT_FALSE(std::signbit(r.sine) && r.sine == 0.0) << "no -0 at " << c.degrees;
    }
}

TEST(PortableTrig, ArcTangentInDegreesIsExactOnTheAxesAndDiagonals) {
    struct Case {
        double y;
        double x;
        double degrees;
    };
    // In the last case y / x would be 1e600, beyond the range of a double, yet the answer must
    // still be exactly 90.
    const Case cases[] = {{0, 1, 0},    {1, 0, 90},     {0, -1, 180}, {-1, 0, -90},   {3, 3, 45},
                          {3, -3, 135}, {-3, -3, -135}, {-2, 2, -45}, {0, 1e-300, 0}, {1e300, 1e-300, 90}};
    for (const Case& c : cases) EXPECT_EQ(Atan2Degrees(c.y, c.x), c.degrees) << c.y << ", " << c.x;
    EXPECT_TRUE(std::isnan(Atan2(NAN, 1.0)));
    // This differs from std::atan2, which answers 0 for a finite y and an infinite x.
    EXPECT_TRUE(std::isnan(Atan2Degrees(1.0, INFINITY)));
    EXPECT_TRUE(std::isnan(SinCosDegrees(INFINITY).sine));
}

#if defined(__GLIBC__)
// The stated bounds: sines and cosines within 2^-52 absolute, arc tangents within 4 ulp.
constexpr double kSineBound = 0x1p-52;
constexpr double kAtanUlps = 4.0;

// A fixed sequence of doubles spread over a range (a linear congruential generator).
class Inputs {
public:
    double Next(double low, double high) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits convert to a double exactly, and 2^-53 scales them into [0, 1). A state
        // of 2^63 gives 0.5, the middle of the range.
        return low + (high - low) * static_cast<double>(state_ >> 11) * 0x1p-53;
    }

private:
    std::uint64_t state_ = 20;
};

// The gap from |x| to the next larger double: 2^-52 for 1.0, and the smallest subnormal for 0.
double Ulp(double x) { return std::nextafter(std::fabs(x), INFINITY) - std::fabs(x); }

TEST(PortableTrig, WithinTheBoundOfLongDoubleInDegrees) {
    Inputs inputs;
    for (int i = 0; i < 200000; ++i) {
        const double degrees = i < 100000 ? inputs.Next(-720.0, 720.0) : inputs.Next(-1e6, 1e6);
        // The turns come off in degrees, where fmod is exact. Multiplying by pi first would scale
        // its rounding error with the size of the angle.
        const long double radians = std::fmod(static_cast<long double>(degrees), 360.0L) *
                                    (3.14159265358979323846264338327950288L / 180.0L);
        const dxfreader::SineCosine r = SinCosDegrees(degrees);
        ASSERT_LE(std::fabs(static_cast<long double>(r.sine) - std::sin(radians)), kSineBound) << degrees;
        ASSERT_LE(std::fabs(static_cast<long double>(r.cosine) - std::cos(radians)), kSineBound) << degrees;
    }
}

// The double nearest 2 pi is about 2.4e-16 too small. Three turns taken off with it shift the
// angle by about 7e-16, more than the bound, so the reference has to be reduced by the same
// constant.
TEST(PortableTrig, WithinTheBoundOfLongDoubleInRadians) {
    Inputs inputs;
    for (int i = 0; i < 200000; ++i) {
        const double radians = inputs.Next(-4.0 * dxfreader::kTwoPi, 4.0 * dxfreader::kTwoPi);
        // The same reduction as ours, by the double nearest 2 pi, exact in long double too.
        const long double reduced =
            std::fmod(static_cast<long double>(radians), static_cast<long double>(dxfreader::kTwoPi));
        const dxfreader::SineCosine r = SinCosRadians(radians);
        ASSERT_LE(std::fabs(static_cast<long double>(r.sine) - std::sin(reduced)), kSineBound) << radians;
        ASSERT_LE(std::fabs(static_cast<long double>(r.cosine) - std::cos(reduced)), kSineBound) << radians;
    }
}

TEST(PortableTrig, ArcTangentWithinFourUlpOfLongDouble) {
    Inputs inputs;
    for (int i = 0; i < 200000; ++i) {
        const double scale = std::ldexp(1.0, static_cast<int>(inputs.Next(-40.0, 40.0)));
        const double y = inputs.Next(-1.0, 1.0) * scale;
        // Every third point has its x a million times smaller in scale, which puts most of these
        // close to the y axis.
        const double x = inputs.Next(-1.0, 1.0) * (i % 3 == 0 ? scale * 1e-6 : scale);
        const long double exact = std::atan2(static_cast<long double>(y), static_cast<long double>(x));
        const double ours = Atan2(y, x);
        ASSERT_LE(std::fabs(static_cast<long double>(ours) - exact),
                  kAtanUlps * Ulp(static_cast<double>(exact)))
            << y << ", " << x;
        const long double degrees = exact * (180.0L / 3.14159265358979323846264338327950288L);
        // The reference is converted in long double, so the bound also covers the rounding of our
        // own step to degrees.
        ASSERT_LE(std::fabs(static_cast<long double>(Atan2Degrees(y, x)) - degrees),
                  kAtanUlps * Ulp(static_cast<double>(degrees)))
            << y << ", " << x;
    }
}
#endif

}  // namespace
