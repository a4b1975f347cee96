// FormatNumber: the texts of known values, printf's own texts for the
// special values, and a randomized cross-check against a plain reading of the
// rule done with pow, modf and snprintf.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace {

std::string Printf(const char* format, double x) {
  const int length = std::snprintf(nullptr, 0, format, x);
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  std::snprintf(text.data(), text.size(), format, x);
  return std::string(text.data(), static_cast<std::size_t>(length));
}

// The rule step by step: exponent form at once for x >= 10^15 (and +inf,
// NaN); otherwise the first i in 0..5 for which x * 10^i has no fraction
// gives %.<i>lf; if none does, %le below the small bound and %lf from it on.
std::string ReferenceText(double x) {
  const double largeBound = std::pow(10.0, 15.0);
  const int decimalLimit = 6;
  const double smallBound = std::pow(0.1, decimalLimit);
  std::string format = "%le";
  if (largeBound > x) {
    for (int i = 0; i < decimalLimit; ++i) {
      const double y = x * std::pow(10.0, i);
      double integral = 0.0;
      if (std::modf(y, &integral) == 0.0) {
        char fixed[16];
        std::snprintf(fixed, sizeof fixed, "%%.%dlf", i);
        format = fixed;
        break;
      }
      format = smallBound > std::fabs(x) ? "%le" : "%lf";
    }
  }
  return Printf(format.c_str(), x);
}

struct TextCase {
  double value;
  const char* text;
};

const TextCase kTextCases[] = {
    {0.0, "0"},
    {1.0, "1"},
    {3.0, "3"},
    {-2.5, "-2.5"},
    {0.1, "0.1"},
    {0.125, "0.125"},
    {-0.001, "-0.001"},
    {0.00001, "0.00001"},
    {123.456, "123.456"},
    {-7.25, "-7.25"},
    {1.0 / 3.0, "0.333333"},
    {-1.0 / 3.0, "-0.333333"},
    {2.0 / 3.0, "0.666667"},
    {1.23456789, "1.234568"},
    {0.1 + 0.2, "0.300000"},  // 0.30000000000000004: no short exact form
    {1.0000001, "1.000000"},
    {2e-6, "0.000002"},
    {1.5e-6, "0.000002"},
    {1e-6, "1.000000e-06"},   // the small bound lies just above 1e-6
    {1e-7, "1.000000e-07"},
    {-1e-7, "-1.000000e-07"},
    {1.234567e-10, "1.234567e-10"},
    {1e-300, "1.000000e-300"},
    {5e-324, "4.940656e-324"},
    {0.0078125, "0.007812"},  // 1/128: an exact tie at six decimals, to even
    {0.0234375, "0.023438"},  // 3/128: to even, upwards
    {137438953472.015625, "137438953472.01562"},  // 2^37 + 2^-6: a tie at five decimals
    {137438953472.046875, "137438953472.04688"},
    {-0.000005, "-0.000005"},
    {999999999999999.0, "999999999999999"},
    {999999999999999.5, "999999999999999.5"},
    {1e15, "1.000000e+15"},   // the large bound is not below itself
    {1000000500000000.0, "1.000000e+15"},  // exact tie in the exponent form
    {1000001500000000.0, "1.000002e+15"},
    {1e20, "1.000000e+20"},
    {1.7976931348623157e308, "1.797693e+308"},
    {-1e15, "-1000000000000000"},
    {-1e20, "-100000000000000000000"},
    {-4503599627370497.0, "-4503599627370497"},
};

class FormatNumberTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(FormatNumberTable, ExactText) {
  const TextCase& c = GetParam();
  EXPECT_EQ(FormatNumber(c.value), c.text) << std::hexfloat << c.value;
}

INSTANTIATE_TEST_SUITE_P(KnownValues, FormatNumberTable, ::testing::ValuesIn(kTextCases));

TEST(FormatNumber, NegativePowerOfTenThreeHundredHasAllItsDigits) {
  const std::string text = FormatNumber(-1e300);
  ASSERT_EQ(text.size(), 302u);
  EXPECT_EQ(text[0], '-');
  EXPECT_EQ(text[1], '1');
  EXPECT_EQ(text.find_first_not_of("0123456789", 1), std::string::npos) << text;
  EXPECT_EQ(text, Printf("%.0lf", -1e300));
}

TEST(FormatNumber, MostNegativeDoubleHasAllItsDigits) {
  const double lowest = std::numeric_limits<double>::lowest();
  const std::string text = FormatNumber(lowest);
  EXPECT_EQ(text.size(), 310u);
  EXPECT_EQ(text, Printf("%.0lf", lowest));
}

TEST(FormatNumber, SpecialValuesUsePrintfsOwnTexts) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // +inf and NaN fail "10^15 > x" and take the exponent form; -inf passes
  // and has no fraction, so it takes the form without decimals, as does -0.
  EXPECT_EQ(FormatNumber(inf), Printf("%le", inf));
  EXPECT_EQ(FormatNumber(-inf), Printf("%.0lf", -inf));
  EXPECT_EQ(FormatNumber(nan), Printf("%le", nan));
  EXPECT_EQ(FormatNumber(-nan), Printf("%le", -nan));
  EXPECT_EQ(FormatNumber(-0.0), Printf("%.0lf", -0.0));
  EXPECT_EQ(FormatNumber(-0.0), "-0");
}

// Values of every kind: random bit patterns, every magnitude, short decimal
// forms, dyadic fractions (exact ties), integers, and the neighbours of the
// two bounds.
std::vector<double> CrossCheckValues() {
  std::mt19937_64 rng(424242);
  std::vector<double> values;
  auto add = [&](double x) {
    values.push_back(x);
    values.push_back(-x);
  };
  for (int i = 0; i < 20000; ++i) {
    const double x = std::bit_cast<double>(rng());
    if (std::isfinite(x)) values.push_back(x);
  }
  std::uniform_real_distribution<double> exponent(-12.0, 22.0);
  for (int i = 0; i < 20000; ++i) add(std::pow(10.0, exponent(rng)));
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t digits = rng() % 10'000'000'000ull;
    const int shift = static_cast<int>(rng() % 16);
    add(static_cast<double>(digits) / std::pow(10.0, shift));
  }
  for (int i = 0; i < 10000; ++i) {
    const std::uint64_t numerator = rng() % 100000;
    add(std::ldexp(static_cast<double>(numerator), -static_cast<int>(rng() % 40)));
  }
  for (int i = 0; i < 5000; ++i) add(static_cast<double>(rng() >> (rng() % 64)));
  // Large values with a binary fraction: their last decimals are exact ties
  // now and then.
  for (int i = 0; i < 10000; ++i) {
    const double whole = static_cast<double>(rng() >> (11 + rng() % 40));
    const int fractionBits = 1 + static_cast<int>(rng() % 20);
    const double fraction =
        std::ldexp(static_cast<double>(rng() % (std::uint64_t{1} << fractionBits)), -fractionBits);
    add(whole + fraction);
  }
  for (const double bound : {1e15, std::pow(0.1, 6), 1e-6, 1e-5, 0.5e-6, 1.0, 0.1}) {
    double up = bound, down = bound;
    for (int i = 0; i < 20; ++i) {
      add(up);
      add(down);
      up = std::nextafter(up, INFINITY);
      down = std::nextafter(down, 0.0);
    }
  }
  return values;
}

TEST(FormatNumber, MatchesTheRuleDoneWithPrintf) {
  int mismatches = 0;
  for (const double x : CrossCheckValues()) {
    const std::string expected = ReferenceText(x);
    const std::string actual = FormatNumber(x);
    if (actual != expected) {
      ADD_FAILURE() << std::hexfloat << x << ": \"" << actual << "\" instead of \"" << expected
                    << "\"";
      if (++mismatches == 20) return;
    }
  }
}

}  // namespace
