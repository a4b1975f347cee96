// The decimal each typed double is read as: the shortest that reads back
// to it, its digits without trailing zeros.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "exact/gaussian_system.h"

namespace {

TEST(ShortestDecimal, OfTypedValues) {
  // Each value equals digits * 10^exponent, with the sign carried by the digits: 1200 is 12 *
  // 10^2. The last two rows are the smallest subnormal and the largest finite double.
  const struct {
    double x;
    long long digits;
    int exponent;
  } cases[] = {
      {0.1, 1, -1},
      {0.30000000000000004, 30000000000000004, -17},
      {-0.6000000000000001, -6000000000000001, -16},
      {1200, 12, 2},
      {-4.35, -435, -2},
      {2.675, 2675, -3},
      {0.000123, 123, -6},
      {123456789012345, 123456789012345, 0},
      {1e15, 1, 15},
      {0.123456789012345, 123456789012345, -15},
      {1e-17, 1, -17},
      {5e-324, 5, -324},
      {1.7976931348623157e308, 17976931348623157, 292},
  };
  for (const auto& c : cases) {
    const ShortestDecimal d = ShortestDecimalOf(c.x);
    EXPECT_EQ(d.digits, c.digits) << c.x;
    EXPECT_EQ(d.exponent, c.exponent) << c.x;
  }
}

// As many significant digits as the shortest text of the standard library,
// and reading back to the same double.
TEST(ShortestDecimal, IsAsShortAsTheStandardTextAndReadsBack) {
  std::mt19937_64 rng(3);
  std::uniform_int_distribution<long long> mantissa(1, 999999999999999999);
  std::uniform_int_distribution<int> digits(1, 18), exponent(-30, 20);
  for (int trial = 0; trial < 200000; ++trial) {
    char text[64];
    // The remainder keeps at most the drawn number of digits. With 18 of them the text can be
    // longer than its double needs, so the test compares doubles and digit counts, not the typed
    // digits.
    const long long m = mantissa(rng) % static_cast<long long>(std::pow(10.0, digits(rng)));
    std::snprintf(text, sizeof text, "%llde%d", m, exponent(rng));
    const double x = trial % 2 ? std::strtod(text, nullptr) : -std::strtod(text, nullptr);
    // The remainder can be 0, which has no significant digits to compare.
    if (x == 0) continue;
    const ShortestDecimal d = ShortestDecimalOf(x);
    std::snprintf(text, sizeof text, "%llde%d", d.digits, d.exponent);
    ASSERT_EQ(std::strtod(text, nullptr), x) << text;
    // Without this a padded form such as 120 * 10^1 for 1200 would still read back.
    ASSERT_NE(d.digits % 10, 0) << text;
    char standard[64];
    const char* end = std::to_chars(standard, standard + sizeof standard, x,
                                    std::chars_format::scientific).ptr;
    const char* e = std::find(static_cast<const char*>(standard), end, 'e');
    // Counts the digits before the exponent, leaving out sign and point: -4.35e+00 gives 3,
    // matching the digits -435 once llabs has dropped their sign.
    const auto significant = std::count_if(static_cast<const char*>(standard), e,
                                           [](char c) { return c >= '0' && c <= '9'; });
    ASSERT_EQ(std::to_string(std::llabs(d.digits)).size(), static_cast<std::size_t>(significant))
        << standard;
  }
}

}  // namespace
