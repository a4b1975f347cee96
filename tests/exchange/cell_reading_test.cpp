/*
 * Runs ReadComplexCell over a table of cell texts, each with the value it must give or nullopt
 * where it must be refused, and then over a full-width text folded to plain characters first.
 * Values are compared by their bits, so the sign of a zero counts.
 */
#include "exchange/cell_reading.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core/number_parsing.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

struct CellCase {
  const char* text;
  std::optional<Complex> expected;
};

// Compares equal to 0 under ==, so only SameBits can tell whether "-0i" kept its sign in the
// imaginary part and left the real part +0.
constexpr double kMinus0 = -0.0;

// Spaces may stand around a sign or before the unit but not between two numbers, and the imaginary
// part comes last: "2 -  3 i" is read, "1 2" and "2i+3" are refused.
TEST(ReadComplexCell, ReadsTheFormsPeoplePaste) {
  const CellCase cases[] = {
      {"3", Complex{3, 0}},
      {"-2.5", Complex{-2.5, 0}},
      {"+5", Complex{5, 0}},
      {"1e-3", Complex{1e-3, 0}},
      {"-0", Complex{kMinus0, 0}},
      {"2+3i", Complex{2, 3}},
      {"2-3i", Complex{2, -3}},
      {"2 + 3i", Complex{2, 3}},
      {" 2 -  3 i ", Complex{2, -3}},
      {"-i", Complex{0, -1}},
      {"i", Complex{0, 1}},
      {"+i", Complex{0, 1}},
      {"2+i", Complex{2, 1}},
      {"2-i", Complex{2, -1}},
      {"4i", Complex{0, 4}},
      {"-0i", Complex{0, kMinus0}},
      {"0-0i", Complex{0, kMinus0}},
      {"(1+2i)", Complex{1, 2}},
      {"( 1+2i )", Complex{1, 2}},
      {"(3)", Complex{3, 0}},
      {"1+2j", Complex{1, 2}},
      {"3.+0.j", Complex{3, 0}},
      {"-1.5-2.J", Complex{-1.5, -2}},
      {"1I", Complex{0, 1}},
      {"1e-3i", Complex{0, 1e-3}},
      {"1e+300-2e-300i", Complex{1e300, -2e-300}},
      {"-2E-3+4E5i", Complex{-2e-3, 4e5}},
      {"5e-324", Complex{5e-324, 0}},
      {"1e-400", Complex{0, 0}},  // underflows to zero, as in a part box
      {"", std::nullopt},
      {"()", std::nullopt},
      {"1e400", std::nullopt},  // beyond double
      {"1+1e400i", std::nullopt},
      {"inf", std::nullopt},
      {"nan+nanj", std::nullopt},
      {"1+2k", std::nullopt},
      {"ii", std::nullopt},
      {"1 2", std::nullopt},
      {"1+-2j", std::nullopt},
      {"1+2", std::nullopt},
      {"2i+3", std::nullopt},
      {"(1+2i", std::nullopt},
      {"0x10", std::nullopt},
      {"1,5", std::nullopt},
  };
  for (const CellCase& c : cases) {
    const std::optional<Complex> got = ReadComplexCell(c.text);
    // Stops the test unless both sides have a value or both lack one, so *c.expected below is
    // never taken from an empty optional.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << "text: \"" << c.text << '"';
    if (got) {
      EXPECT_TRUE(SameBits(*got, *c.expected)) << "text: \"" << c.text << "\" read " << *got;
    }
  }
}

TEST(ReadComplexCell, FullWidthFormsReadOnceFolded) {
  const std::optional<std::string> folded = FoldFullWidthForms("－１．５＋２i");
  ASSERT_TRUE(folded);
  const std::optional<Complex> got = ReadComplexCell(*folded);
  ASSERT_TRUE(got);
  EXPECT_TRUE(SameBits(*got, Complex{-1.5, 2}));
}

}  // namespace
