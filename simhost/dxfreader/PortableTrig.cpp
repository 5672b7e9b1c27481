#include "simhost/dxfreader/PortableTrig.h"

#include <cmath>
#include <limits>

namespace dxfreader {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// pi / 180 and pi / 2, pi in two parts: the first the double nearest, the second what
// it misses.
constexpr double kRadiansPerDegreeHigh = 0x1.1df46a2529d39p-6;
constexpr double kRadiansPerDegreeLow = 0x1.5c1d8becdd291p-62;
constexpr double kDegreesPerRadianLow = -0x1.1e7ab456405f9p-49;
constexpr double kHalfPiHigh = 0x1.921fb54442d18p+0;
constexpr double kHalfPiLow = 0x1.1a62633145c07p-54;
constexpr double kPiHigh = 0x1.921fb54442d18p+1;
constexpr double kPiLow = 0x1.1a62633145c07p-53;
// pi / 2 in three parts short enough that a multiple up to 4 of the first two is exact.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b461180p-34;
constexpr double kHalfPi3 = 0x1.313198a2e0370p-61;
constexpr double kTwoOverPi = 0.6366197723675814;

// Taylor series to the 17th and 18th powers for |x| <= pi / 4 (a little more after a
// reduction): the first term left out is below 1e-19.
double SinNear0(double x) {
    const double w = x * x;
    const double p = -0x1.5555555555555p-3 +
                     w * (0x1.1111111111111p-7 +
                          w * (-0x1.a01a01a01a01ap-13 +
                               w * (0x1.71de3a556c734p-19 +
                                    w * (-0x1.ae64567f544e4p-26 +
                                         w * (0x1.6124613a86d09p-33 +
                                              w * (-0x1.ae7f3e733b81fp-41 + w * 0x1.952c77030ad4ap-49))))));
    return x + x * w * p;
}

double CosNear0(double x) {
    const double w = x * x;
    const double p = 0x1.5555555555555p-5 +
                     w * (-0x1.6c16c16c16c17p-10 +
                          w * (0x1.a01a01a01a01ap-16 +
                               w * (-0x1.27e4fb7789f5cp-22 +
                                    w * (0x1.1eed8eff8d898p-29 +
                                         w * (-0x1.93974a8c07c9dp-37 +
                                              w * (0x1.ae7f3e733b81fp-45 + w * -0x1.6827863b97d97p-53))))));
    return 1.0 - 0.5 * w + w * w * p;
}

// The sine and cosine of x + quadrant * pi / 2. Adding 0.0 turns -0 into +0.
SineCosine InQuadrant(double x, long long quadrant) {
    const double s = SinNear0(x);
    const double c = CosNear0(x);
    switch (((quadrant % 4) + 4) % 4) {
        case 0:
            return {s + 0.0, c + 0.0};
        case 1:
            return {c + 0.0, -s + 0.0};
        case 2:
            return {-s + 0.0, -c + 0.0};
        default:
            return {-c + 0.0, s + 0.0};
    }
}

// atan(k / 8) for k = 0..8, in two parts.
constexpr double kAtanHigh[9] = {0.0,
                                 0x1.fd5ba9aac2f6ep-4,
                                 0x1.f5b75f92c80ddp-3,
                                 0x1.6f61941e4def1p-2,
                                 0x1.dac670561bb4fp-2,
                                 0x1.1e00babdefeb4p-1,
                                 0x1.4978fa3269ee1p-1,
                                 0x1.700a7c5784634p-1,
                                 0x1.921fb54442d18p-1};
constexpr double kAtanLow[9] = {0.0,
                                -0x1.cd37686760c17p-59,
                                0x1.8ab6e3cf7afbdp-57,
                                -0x1.c63aae6f6e918p-56,
                                0x1.a2b7f222f65e2p-56,
                                -0x1.928df287a668fp-58,
                                0x1.2419a87f2a458p-56,
                                -0x1.8c34d25aadef6p-56,
                                0x1.1a62633145c07p-55};

// atan(u) for |u| <= 1/16: the series to the 15th power, the first term left out is
// below 1e-21.
double AtanNear0(double u) {
    const double v = u * u;
    const double p =
        -1.0 / 3.0 +
        v * (1.0 / 5.0 +
             v * (-1.0 / 7.0 + v * (1.0 / 9.0 + v * (-1.0 / 11.0 + v * (1.0 / 13.0 + v * (-1.0 / 15.0))))));
    return u + u * v * p;
}

// atan(t) for 0 <= t <= 1: atan(c) + atan((t - c) / (1 + t c)) with c the nearest
// eighth; t - c is exact (Sterbenz).
double AtanUnit(double t) {
    const int k = static_cast<int>(t * 8.0 + 0.5);
    if (k == 0) return AtanNear0(t);
    const double c = k / 8.0;
    const double u = (t - c) / (1.0 + t * c);
    return kAtanHigh[k] + (AtanNear0(u) + kAtanLow[k]);
}

}  // namespace

double Degrees0To360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    return r >= 360.0 ? 0.0 : r;
}

double Radians0To2Pi(double radians) {
    double r = std::fmod(radians, kTwoPi);
    if (r < 0.0) r += kTwoPi;
    return r >= kTwoPi ? 0.0 : r;
}

SineCosine SinCosDegrees(double degrees) {
    if (!std::isfinite(degrees)) return {kNaN, kNaN};
    double r = std::fmod(degrees, 360.0);  // exact
    if (r < 0.0) r += 360.0;
    const double quadrant = std::floor((r + 45.0) / 90.0);
    const double rest = r - quadrant * 90.0;  // exact: within 45 of a multiple of 90
    const double x = rest * kRadiansPerDegreeHigh + rest * kRadiansPerDegreeLow;
    return InQuadrant(x, static_cast<long long>(quadrant));
}

SineCosine SinCosRadians(double radians) {
    if (!std::isfinite(radians)) return {kNaN, kNaN};
    const double r = std::fmod(radians, kTwoPi);  // exact, |r| < 2 pi
    const double n = std::floor(r * kTwoOverPi + 0.5);
    const double x = ((r - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
    return InQuadrant(x, static_cast<long long>(n));
}

double Atan2(double y, double x) {
    if (!std::isfinite(x) || !std::isfinite(y)) return kNaN;
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    if (ay == 0.0) return std::signbit(x) ? std::copysign(kPiHigh, y) : y;
    if (ax == 0.0) return std::copysign(kHalfPiHigh, y);
    const bool steep = ay > ax;
    double a = AtanUnit(steep ? ax / ay : ay / ax);
    if (steep) a = (kHalfPiHigh - a) + kHalfPiLow;
    if (x < 0.0) a = (kPiHigh - a) + kPiLow;
    return y < 0.0 ? -a : a;
}

double Atan2Degrees(double y, double x) {
    if (!std::isfinite(x) || !std::isfinite(y)) return kNaN;
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    if (ay == 0.0) return std::signbit(x) ? std::copysign(180.0, y) : y;
    if (ax == 0.0) return std::copysign(90.0, y);
    double degrees;
    if (ax == ay) {
        degrees = x < 0.0 ? 135.0 : 45.0;
    } else {
        const double a = std::fabs(Atan2(y, x));
        degrees = a * kDegreesPerRadian + a * kDegreesPerRadianLow;
        if (degrees > 180.0) degrees = 180.0;
    }
    return y < 0.0 ? -degrees : degrees;
}

}  // namespace dxfreader
