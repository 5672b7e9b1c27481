// Sines, cosines and arc tangents of our own, the same bits in every build: the maths
// libraries of glibc, mingw-w64 and emscripten differ in the last bit, and a rotated
// insert, a bulge or an ellipse must give the same drawing everywhere. Plain IEEE
// double arithmetic only (this library is compiled with -ffp-contract=off).
//
// Error bound, for finite arguments: the absolute error of every sine and cosine is at
// most 2^-52 (about 2.2e-16); Atan2 and Atan2Degrees are within 4 ulp of the exact
// result (radians or degrees). Angles in degrees are reduced in degrees, so that
// multiples of 90 give exactly 0, 1 and -1, and Atan2Degrees gives exactly 0, 90, 180
// and -90 on the axes. Radian arguments are first reduced by fmod with the double
// nearest 2 pi (exact, so the same everywhere); huge ones are not reduced by the true
// pi, which no drawing needs.
#pragma once

namespace dxfreader {

struct SineCosine {
    double sine = 0.0;
    double cosine = 1.0;
};

SineCosine SinCosDegrees(double degrees);
SineCosine SinCosRadians(double radians);
// Radians in [-pi, pi], with the signs of zero of atan2; NaN for a non-finite argument.
double Atan2(double y, double x);
// Degrees in [-180, 180].
double Atan2Degrees(double y, double x);

// An angle brought into [0, 360) or [0, 2 pi) (fmod: exact, so the same everywhere).
double Degrees0To360(double degrees);
double Radians0To2Pi(double radians);

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace dxfreader
