#include "core/polar_form.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// The sines and cosines are taken in long double and each product is
// rounded to double once, which keeps a part within one unit in the last
// place, and exact where r cos θ or r sin θ is itself a double (10∠30° has
// the imaginary part 5).
constexpr long double kRadiansPerDegree = 0.0174532925199432957692369076848861271L;
constexpr long double kDegreesPerRadian = 57.2957795130823208767981548141051703L;

// -0 becomes +0; every other value is left as it is.
double WithoutNegativeZero(double x) { return x + 0.0; }

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A decimal with at most five decimals that lies within `tolerance` of x,
// the one with the fewest decimals; x itself when x is such a decimal
// already or none is near.
double ShortDecimalNear(double x, double tolerance) {
  constexpr double kPowers[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5};
  for (const double power : kPowers) {
    const double scaled = x * power;
    if (!(std::fabs(scaled) < 0x1p53)) break;
    // Both operands are exact, so the quotient is the double nearest the
    // decimal.
    const double decimal = std::nearbyint(scaled) / power;
    if (decimal == x) return x;
    if (std::fabs(decimal - x) <= tolerance) return decimal;
  }
  return x;
}

}  // namespace

int AxisOf(double degrees) {
  const double turn = std::fmod(degrees, 360.0);
  if (std::isnan(turn)) return -1;
  const double axis = std::nearbyint(turn / 90.0);
  if (turn != axis * 90.0) return -1;
  return ((static_cast<int>(axis) % 4) + 4) % 4;
}

ExactPolarParts ExactPartsOf(const ExactNumber& magnitude, double degrees) {
  ExactPolarParts parts;
  switch (AxisOf(degrees)) {
    case 0: parts.re = magnitude; break;
    case 1: parts.im = magnitude; break;
    case 2: parts.re = Negated(magnitude); break;
    case 3: parts.im = Negated(magnitude); break;
    default: break;
  }
  return parts;
}

Complex FromPolar(double magnitude, double degrees) {
  if (magnitude == 0.0) return {0.0, 0.0};
  // fmod is exact, and so is the step to the nearest axis: the rest is a
  // multiple of the turn's last place and no larger than the turn.
  const double turn = std::fmod(degrees, 360.0);
  if (std::isnan(turn)) return {std::nan(""), std::nan("")};  // an infinite or NaN angle
  const double axis = std::nearbyint(turn / 90.0);
  const double rest = turn - axis * 90.0;
  long double c = 1.0L;
  long double s = 0.0L;
  if (rest != 0.0) {
    const long double x = static_cast<long double>(rest) * kRadiansPerDegree;
    c = std::cos(x);
    s = std::sin(x);
  }
  const long double r = magnitude;
  long double re = 0.0L;
  long double im = 0.0L;
  switch (((static_cast<int>(axis) % 4) + 4) % 4) {
    case 0: re = r * c; im = r * s; break;
    case 1: re = -r * s; im = r * c; break;
    case 2: re = -r * c; im = -r * s; break;
    default: re = r * s; im = -r * c; break;
  }
  return {WithoutNegativeZero(static_cast<double>(re)), WithoutNegativeZero(static_cast<double>(im))};
}

PolarParts ToPolar(double re, double im) {
  if (std::isnan(re) || std::isnan(im)) return {std::hypot(re, im), std::nan("")};
  if (im == 0.0) {
    if (re == 0.0) return {0.0, 0.0};
    return re > 0.0 ? PolarParts{re, 0.0} : PolarParts{-re, 180.0};
  }
  if (re == 0.0) return im > 0.0 ? PolarParts{im, 90.0} : PolarParts{-im, -90.0};
  const double magnitude = static_cast<double>(std::hypot(static_cast<long double>(re),
                                                          static_cast<long double>(im)));
  double degrees = 0.0;
  if (std::fabs(re) == std::fabs(im)) {
    degrees = re > 0.0 ? 45.0 : 135.0;
    if (im < 0.0) degrees = -degrees;
  } else {
    degrees = static_cast<double>(
        std::atan2(static_cast<long double>(im), static_cast<long double>(re)) * kDegreesPerRadian);
    if (degrees == -180.0) degrees = 180.0;  // a tiny negative im beside a negative re
  }
  return {magnitude, degrees};
}

PolarParts ShownPolar(double re, double im) {
  const PolarParts exact = ToPolar(re, im);
  if (!std::isfinite(exact.magnitude) || !std::isfinite(exact.degrees)) return exact;
  // The way back from a typed r∠θ° moves the magnitude by a few units in
  // its last place and the angle by a few 1e-15 degrees, whatever its size.
  const double magnitude = ShortDecimalNear(exact.magnitude, 0x1p-49 * exact.magnitude);
  const double degrees = ShortDecimalNear(exact.degrees, 0x1p-44);
  const PolarParts candidates[] = {
      {magnitude, degrees}, {magnitude, exact.degrees}, {exact.magnitude, degrees}};
  for (const PolarParts& c : candidates) {
    if (c.magnitude == exact.magnitude && c.degrees == exact.degrees) continue;
    const Complex z = FromPolar(c.magnitude, c.degrees);
    if (SameBits(z.re, re) && SameBits(z.im, im)) return c;
  }
  return exact;
}
