// Polar values: r∠θ° to parts (exact on the axes, within one unit in the
// last place elsewhere), parts to magnitude and angle, and the shown pair
// that reads back to the same bits.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/number_text.h"
#include "core/polar_form.h"

namespace {

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Within one unit in the last place of the exact value written in decimal:
// the double nearest it, or one of that double's two neighbours.
::testing::AssertionResult WithinOneUlp(double x, const char* exact) {
  const double nearest = std::strtod(exact, nullptr);
  if (x == nearest || x == std::nextafter(nearest, -INFINITY) || x == std::nextafter(nearest, INFINITY)) {
    return ::testing::AssertionSuccess();
  }
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", x);
  return ::testing::AssertionFailure() << text << " is not within one ulp of " << exact;
}

TEST(FromPolarTest, AxisAnglesGiveExactAxisValuesWithoutNegativeZero) {
  const struct {
    double r, degrees, re, im;
  } cases[] = {
      {10, 0, 10, 0},        {10, 90, 0, 10},        {10, 180, -10, 0},   {10, -90, 0, -10},
      {10, 270, 0, -10},     {10, -180, -10, 0},     {10, 360, 10, 0},    {10, -360, 10, 0},
      {10, 450, 0, 10},      {10, -270, 0, 10},      {10, 720, 10, 0},    {10, -0.0, 10, 0},
      {10, 3600090, 0, 10},  // 10000 turns and a quarter
      {1e300, 90, 0, 1e300}, {1.7976931348623157e308, 180, -1.7976931348623157e308, 0},
      {5e-324, 90, 0, 5e-324}, {5e-324, -180, -5e-324, 0},
      {0, 30, 0, 0},         {-0.0, 30, 0, 0},       {0, 180, 0, 0},
  };
  for (const auto& c : cases) {
    const Complex z = FromPolar(c.r, c.degrees);
    EXPECT_EQ(Bits(z.re), Bits(c.re)) << c.r << "∠" << c.degrees << " re " << z.re;
    EXPECT_EQ(Bits(z.im), Bits(c.im)) << c.r << "∠" << c.degrees << " im " << z.im;
  }
}

TEST(FromPolarTest, OtherAnglesAreWithinOneUlp) {
  // The exact values for the doubles r and θ, to 30 digits (computed with
  // 40-digit arithmetic).
  const struct {
    double r, degrees;
    const char* re;
    const char* im;
  } cases[] = {
      {10, 30, "8.66025403784438646763723170753", "5"},
      {10, -45.5, "7.00909264299850900173278312103", "-7.13250449154181575135564710417"},
      {10, 17, "9.56304755963035481338650816618", "2.92371704722736728097468695377"},
      {230, -45.5, "161.209130788965707039854011784", "-164.047603305461762281179883396"},
      {2, -150, "-1.73205080756887729352744634151", "-1"},
      // Near an axis the angle is reduced in degrees, not in radians: the
      // small part keeps its digits.
      {1, 89.9999, "0.0000017453292520513824020930438598", "0.999999999998476912900965721141"},
      {1, 1e-10, "0.999999999999999999999998476913", "1.74532925199432964050986957156e-12"},
      // 1e20 is 280 modulo 360.
      {10, 1e20, "1.73648177666930348851716626769", "-9.8480775301220805936674302459"},
      {10, 280, "1.73648177666930348851716626769", "-9.8480775301220805936674302459"},
      {1e-300, 45, "7.07106781186547542120298129157e-301", "7.07106781186547542120298129157e-301"},
      {1e300, 0.001, "9.99999999847691342615272265045e+299", "1.74532925190572008932496802161e+295"},
  };
  for (const auto& c : cases) {
    const Complex z = FromPolar(c.r, c.degrees);
    EXPECT_TRUE(WithinOneUlp(z.re, c.re)) << c.r << "∠" << c.degrees;
    EXPECT_TRUE(WithinOneUlp(z.im, c.im)) << c.r << "∠" << c.degrees;
  }
  // A whole number of turns away is the same angle, bit for bit.
  for (const double degrees : {30.0, -45.5, 17.0, 123.25}) {
    const Complex z = FromPolar(10, degrees);
    for (const double turns : {1.0, -1.0, 5.0, -1000.0}) {
      const Complex w = FromPolar(10, degrees + 360 * turns);
      EXPECT_EQ(Bits(w.re), Bits(z.re)) << degrees << " + " << turns << " turns";
      EXPECT_EQ(Bits(w.im), Bits(z.im)) << degrees << " + " << turns << " turns";
    }
  }
}

TEST(ToPolarTest, MagnitudeAndAngleInTheHalfOpenTurn) {
  const struct {
    double re, im, magnitude, degrees;
  } cases[] = {
      {0, 0, 0, 0},        {-0.0, -0.0, 0, 0},   {2, 0, 2, 0},       {-2, 0, 2, 180},
      {-2, -0.0, 2, 180},  {0, 3, 3, 90},        {0, -3, 3, -90},    {-0.0, -3, 3, -90},
      {1, 1, std::sqrt(2.0), 45}, {-1, 1, std::sqrt(2.0), 135}, {-1, -1, std::sqrt(2.0), -135},
      {1, -1, std::sqrt(2.0), -45}, {3, 4, 5, 53.13010235415598}, {-3, -4, 5, -126.86989764584402},
      // A tiny negative imaginary part beside a negative real part: the
      // angle rounds to -180, which is written 180.
      {-1, -1e-300, 1, 180},
      {1e308, 1e308, 1.4142135623730951e308, 45},
      {5e-324, 0, 5e-324, 0},
  };
  for (const auto& c : cases) {
    const PolarParts p = ToPolar(c.re, c.im);
    EXPECT_EQ(p.magnitude, c.magnitude) << c.re << " " << c.im;
    EXPECT_EQ(Bits(p.degrees), Bits(c.degrees)) << c.re << " " << c.im << ": " << p.degrees;
  }
}

// Typed magnitudes and angles, stored as their parts, show as typed again.
TEST(ShownPolarTest, TypedValuesReadBackAsTyped) {
  const double magnitudes[] = {0.001, 0.1, 1, 2.5, 3, 10, 50, 120, 230, 1000, 12345.678};
  const double angles[] = {-179.9, -135, -120, -90, -60.5, -45.5, -30, -17, -1.5,  0,   0.25,
                           1,      5,    17,   30,  36.87, 45,    53.13, 60, 89.9, 90, 90.1,
                           135,    150,  179.99, 180};
  int shownOtherwise = 0;
  for (const double r : magnitudes) {
    for (const double degrees : angles) {
      const Complex z = FromPolar(r, degrees);
      const PolarParts shown = ShownPolar(z.re, z.im);
      if (FormatNumber(shown.magnitude) != FormatNumber(r) || FormatNumber(shown.degrees) != FormatNumber(degrees)) {
        ++shownOtherwise;
        ADD_FAILURE() << r << "∠" << degrees << " shows " << FormatNumber(shown.magnitude) << "∠"
                      << FormatNumber(shown.degrees);
      }
      // Whatever is shown converts back to the stored parts.
      const Complex back = FromPolar(shown.magnitude, shown.degrees);
      EXPECT_EQ(Bits(back.re), Bits(z.re));
      EXPECT_EQ(Bits(back.im), Bits(z.im));
    }
  }
  EXPECT_EQ(shownOtherwise, 0);
}

TEST(ShownPolarTest, ValuesNoShortPairReachesShowTheirOwnMagnitudeAndAngle) {
  const struct {
    double re, im;
  } cases[] = {{0.1, 0.2}, {1, 2}, {-7.25, 0.5}, {1e-7, 3e-7}, {1.23456789, -9.87654321}};
  for (const auto& c : cases) {
    const PolarParts shown = ShownPolar(c.re, c.im);
    const PolarParts exact = ToPolar(c.re, c.im);
    const Complex back = FromPolar(shown.magnitude, shown.degrees);
    if (Bits(back.re) != Bits(c.re) || Bits(back.im) != Bits(c.im)) {
      EXPECT_EQ(Bits(shown.magnitude), Bits(exact.magnitude));
      EXPECT_EQ(Bits(shown.degrees), Bits(exact.degrees));
    }
  }
  const PolarParts nan = ShownPolar(std::nan(""), 1);
  EXPECT_TRUE(std::isnan(nan.degrees));
}

}  // namespace
