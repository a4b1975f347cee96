// The equation listing: the term and constant forms, whole listings, the
// emptied line accumulator, and every n from -1000 to 1000.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "listing/equation_listing.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Entry = std::pair<double, double>;  // real part, imaginary part

// googletest builds a new fixture object for each test, so no test sees entries that another one
// wrote. Within a test nothing clears the store: a second SetEquation on the same row overwrites
// just the columns it is given.
class ListingTest : public ::testing::Test {
 protected:
  // Equation e (1-based) gets the given terms 1, 2, ...
  void SetEquation(int e, const std::vector<Entry>& entries) {
    // Entry t goes to column t of row e - 1, so {{1, 0}, {2, 0}, {5, 0}} fills columns 0 to 2.
    // Which column is the constant is settled later by the n passed to the listing: it is column
    // n. An e of 0 would wrap to a huge row index, so e must be at least 1.
    for (std::size_t t = 0; t < entries.size(); ++t) {
      store_->enteredRe[static_cast<std::size_t>(e - 1)][t] = entries[t].first;
      store_->enteredIm[static_cast<std::size_t>(e - 1)][t] = entries[t].second;
    }
  }

  ::testing::AssertionResult AllLinesEmpty() const {
    // Stops at the first line that still holds text. Returning an AssertionResult instead of a
    // bool lets EXPECT_TRUE print that index and text on failure.
    for (std::size_t i = 0; i < store_->equationLines.size(); ++i) {
      if (!store_->equationLines[i].empty()) {
        return ::testing::AssertionFailure()
               << "equationLines[" << i << "] holds \"" << store_->equationLines[i] << "\"";
      }
    }
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<EquationStore> store_ = std::make_unique<EquationStore>();
};

// "<e> ", the head of line e.
std::string Head(int e) {
  // The count comes before the character here, so this is a single "<". Head(42) gives "<42> "
  // with one trailing space; a caller that needs the listing's two spaces adds the second itself.
  std::string head(1, '<');
  head += std::to_string(e);
  head += "> ";
  return head;
}

// One equation: its n + 1 entries and the text after the head "<1> ".
struct EquationCase {
  const char* label;
  // The last entry is the constant, so three entries describe an equation of n = 2. There must be
  // at least two entries for n to reach 1.
  std::vector<Entry> entries;
  // Holds both leading spaces, because ExpectListed puts it straight after "<1>". It has no
  // "\r\n", which lets it serve for the whole listing and for the line alone.
  const char* line;
};

// A unit factor is dropped only when it stands alone: {0, -1} gives "-i", but {2, -1} gives
// "(2-1i)". The test for 1 is exact, so 1.0000001 keeps its number and shows as 1.000000. A
// constant is never bracketed, and a constant of 1 is written out. Large values depend on their
// place: the coefficient 1e20 reads 1.000000e+20, while the constant's real part -1e20 is written
// in full digits.
const EquationCase kEquationCases[] = {
    // First term (its coefficient on x[1]).
    {"first 1", {{1, 0}, {0, 0}}, "  x[1] = 0"},
    {"first -1", {{-1, 0}, {0, 0}}, "  -x[1] = 0"},
    {"first real", {{2.5, 0}, {0, 0}}, "  2.5x[1] = 0"},
    {"first negative real", {{-2.5, 0}, {0, 0}}, "  -2.5x[1] = 0"},
    {"first i", {{0, 1}, {0, 0}}, "  ix[1] = 0"},
    {"first -i", {{0, -1}, {0, 0}}, "  -ix[1] = 0"},
    {"first imaginary", {{0, 3}, {0, 0}}, "  3ix[1] = 0"},
    {"first negative imaginary", {{0, -3}, {0, 0}}, "  -3ix[1] = 0"},
    {"first both, im < 0", {{2, -3}, {0, 0}}, "  (2-3i)x[1] = 0"},
    {"first both, im = -1", {{2, -1}, {0, 0}}, "  (2-1i)x[1] = 0"},
    {"first both, im > 0", {{2, 1}, {0, 0}}, "  (2+1i)x[1] = 0"},
    {"first both, re < 0", {{-2, 1}, {0, 0}}, "  (-2+1i)x[1] = 0"},
    {"first 1.0000001", {{1.0000001, 0}, {0, 0}}, "  1.000000x[1] = 0"},
    {"first -1.0000001", {{-1.0000001, 0}, {0, 0}}, "  -1.000000x[1] = 0"},
    {"first i-like 1.0000001i", {{0, 1.0000001}, {0, 0}}, "  1.000000ix[1] = 0"},
    // Later terms (after x[1]).
    {"later 1", {{1, 0}, {1, 0}, {0, 0}}, "  x[1]+x[2] = 0"},
    {"later -1", {{1, 0}, {-1, 0}, {0, 0}}, "  x[1]-x[2] = 0"},
    {"later positive real", {{1, 0}, {2.5, 0}, {0, 0}}, "  x[1]+2.5x[2] = 0"},
    {"later negative real", {{1, 0}, {-2.5, 0}, {0, 0}}, "  x[1]-2.5x[2] = 0"},
    {"later i", {{1, 0}, {0, 1}, {0, 0}}, "  x[1]+ix[2] = 0"},
    {"later -i", {{1, 0}, {0, -1}, {0, 0}}, "  x[1]-ix[2] = 0"},
    {"later imaginary", {{1, 0}, {0, 3}, {0, 0}}, "  x[1]+3ix[2] = 0"},
    {"later negative imaginary", {{1, 0}, {0, -3}, {0, 0}}, "  x[1]-3ix[2] = 0"},
    {"later both, im < 0", {{1, 0}, {-2, -3}, {0, 0}}, "  x[1]+(-2-3i)x[2] = 0"},
    {"later both, im > 0", {{1, 0}, {2, 1}, {0, 0}}, "  x[1]+(2+1i)x[2] = 0"},
    {"later both, re < 0", {{1, 0}, {-2, 1}, {0, 0}}, "  x[1]+(-2+1i)x[2] = 0"},
    {"later 1.0000001", {{1, 0}, {1.0000001, 0}, {0, 0}}, "  x[1]+1.000000x[2] = 0"},
    {"later -1.0000001", {{1, 0}, {-1.0000001, 0}, {0, 0}}, "  x[1]-1.000000x[2] = 0"},
    // Constants (after x[1]).
    {"constant 1", {{1, 0}, {1, 0}}, "  x[1] = 1"},
    {"constant -1", {{1, 0}, {-1, 0}}, "  x[1] = -1"},
    {"constant real", {{1, 0}, {2.5, 0}}, "  x[1] = 2.5"},
    {"constant negative real", {{1, 0}, {-3, 0}}, "  x[1] = -3"},
    {"constant i", {{1, 0}, {0, 1}}, "  x[1] = i"},
    {"constant -i", {{1, 0}, {0, -1}}, "  x[1] = -i"},
    {"constant imaginary", {{1, 0}, {0, 3}}, "  x[1] = 3i"},
    {"constant negative imaginary", {{1, 0}, {0, -3}}, "  x[1] = -3i"},
    {"constant both, im < 0", {{1, 0}, {2, -3}}, "  x[1] = 2-3i"},
    {"constant both, im = -1", {{1, 0}, {2, -1}}, "  x[1] = 2-1i"},
    {"constant both, im = 1", {{1, 0}, {2, 1}}, "  x[1] = 2+1i"},
    {"constant 1.0000001", {{1, 0}, {1.0000001, 0}}, "  x[1] = 1.000000"},
    // All coefficients zero.
    {"only a constant", {{0, 0}, {0, 0}, {5, 0}}, "  0 = 5"},
    {"only the constant i", {{0, 0}, {0, 0}, {0, 1}}, "  0 = i"},
    {"only a complex constant", {{0, 0}, {-1, -1}}, "  0 = -1-1i"},
    {"nothing at all", {{0, 0}, {0, 0}, {0, 0}}, "  [ No Data ]"},
    // Zero terms leave no trace; the first non-zero term takes the first form.
    {"zero in between", {{1, 0}, {0, 0}, {1, 0}, {0, 0}}, "  x[1]+x[3] = 0"},
    {"first term second", {{0, 0}, {2, 0}, {0, 0}}, "  2x[2] = 0"},
    {"first term last", {{0, 0}, {0, 0}, {0, -1}, {0, 0}}, "  -ix[3] = 0"},
    {"worked example", {{1, 0}, {2, 0}, {0, 0}, {5, 0}}, "  x[1]+2x[2] = 5"},
    {"second example", {{2, 0}, {1, -3}, {5, 0}}, "  2x[1]+(1-3i)x[2] = 5"},
    {"fractions", {{0.125, 0}, {0, -1.0 / 3.0}, {-1e20, -1e-7}},
     "  0.125x[1]-0.333333ix[2] = -100000000000000000000-1.000000e-07i"},
    {"exponent forms", {{1e20, 0}, {1e-7, 1e15}, {0, 0}},
     "  1.000000e+20x[1]+(1.000000e-07+1.000000e+15i)x[2] = 0"},
    // Negative zero counts as zero in every comparison.
    {"all -0", {{-0.0, -0.0}, {-0.0, -0.0}, {-0.0, -0.0}}, "  [ No Data ]"},
    {"-0 coefficient skipped", {{-0.0, -0.0}, {1, 0}, {1, 0}}, "  x[2] = 1"},
    {"-0 imaginary part", {{1, -0.0}, {-1, -0.0}, {2, -0.0}}, "  x[1]-x[2] = 2"},
    {"-0 real part", {{-0.0, 1}, {-0.0, -3}, {-0.0, -1}}, "  ix[1]-3ix[2] = -i"},
    {"-0 constant is written by its number", {{1, 0}, {-0.0, 0}}, "  x[1] = -0"},
    {"-0 constant under a zero left side", {{-0.0, 0}, {-0.0, 2}}, "  0 = 2i"},
};

// Equation 1 of n = its entries less one, the others empty: the whole
// listing, and its first line alone, in the given form.
class EquationTable : public ListingTest, public ::testing::WithParamInterface<EquationCase> {
 protected:
  // Composes the same equation twice from one store, first within the listing and then alone. The
  // second text can match only if the first call left no remains in the lines it used.
  void ExpectListed(NumberForm form) {
    const EquationCase& c = GetParam();
    SetEquation(1, c.entries);
    // Three entries give n = 2: two coefficients and the constant. With any other n the last entry
    // would be read as a coefficient or left out.
    const int n = static_cast<int>(c.entries.size()) - 1;
    std::string expected = std::string("<1>") + c.line + "\r\n";
    // Equations 2 to n were never set, yet each still takes a line. For e = 2 the head "<2> " and
    // the literal's own leading space make "<2>  [ No Data ]".
    for (int e = 2; e <= n; ++e) expected += Head(e) + " [ No Data ]\r\n";
    EXPECT_EQ(ComposeEquationListing(*store_, n, form), expected) << c.label;
    EXPECT_EQ(ComposeEquationLine(*store_, n, 1, form), std::string("<1>") + c.line) << c.label;
    EXPECT_TRUE(AllLinesEmpty()) << c.label;
  }
};

TEST_P(EquationTable, ListsTheEquation) { ExpectListed(NumberForm::Rectangular); }

// Each table row becomes a test of its own with a fresh store, so the rows cannot influence one
// another and a failing row does not stop the rest.
INSTANTIATE_TEST_SUITE_P(Forms, EquationTable, ::testing::ValuesIn(kEquationCases));

// The same kinds of equation in the polar form: the sign lives in the
// angle, so a later term always opens with "+", every coefficient but 1 is
// bracketed before its unknown, and zero terms leave no trace.
const EquationCase kPolarEquationCases[] = {
    {"first 1", {{1, 0}, {0, 0}}, "  x[1] = 0"},
    {"first -1", {{-1, 0}, {0, 0}}, "  (1∠180°)x[1] = 0"},
    {"first real", {{2.5, 0}, {0, 0}}, "  (2.5∠0°)x[1] = 0"},
    {"first negative real", {{-2.5, -0.0}, {0, 0}}, "  (2.5∠180°)x[1] = 0"},
    {"first i", {{0, 1}, {0, 0}}, "  (1∠90°)x[1] = 0"},
    {"first -i", {{0, -1}, {0, 0}}, "  (1∠-90°)x[1] = 0"},
    {"first both", {{3, -4}, {0, 0}}, "  (5∠-53.130102°)x[1] = 0"},
    {"later 1", {{1, 0}, {1, 0}, {0, 0}}, "  x[1]+x[2] = 0"},
    {"later -1", {{1, 0}, {-1, 0}, {0, 0}}, "  x[1]+(1∠180°)x[2] = 0"},
    {"later -i", {{1, 0}, {0, -1}, {0, 0}}, "  x[1]+(1∠-90°)x[2] = 0"},
    {"later both", {{1, 0}, {-2, 2}, {0, 0}}, "  x[1]+(2.828427∠135°)x[2] = 0"},
    {"constant 1", {{1, 0}, {1, 0}}, "  x[1] = 1∠0°"},
    {"constant -1", {{1, 0}, {-1, 0}}, "  x[1] = 1∠180°"},
    {"constant -i", {{1, 0}, {0, -1}}, "  x[1] = 1∠-90°"},
    {"constant both", {{1, 0}, {-1, -1}}, "  x[1] = 1.414214∠-135°"},
    {"constant zero", {{0, 2}, {0, 0}}, "  (2∠90°)x[1] = 0"},
    {"-0 constant", {{1, 0}, {-0.0, -0.0}}, "  x[1] = 0"},
    {"only a constant", {{0, 0}, {0, 0}, {0, 5}}, "  0 = 5∠90°"},
    {"nothing at all", {{-0.0, 0}, {0, -0.0}, {0, 0}}, "  [ No Data ]"},
    {"zero in between", {{0, 0}, {2, 0}, {0, 0}, {0, 3}, {1, 0}}, "  (2∠0°)x[2]+(3∠90°)x[4] = 1∠0°"},
    {"exponent forms", {{1e20, 0}, {0, -1e-7}, {0, 0}},
     "  (1.000000e+20∠0°)x[1]+(1.000000e-07∠-90°)x[2] = 0"},
};

// A suite of its own, because a TEST_P runs on every table instantiated for its suite. Were both
// tables attached to EquationTable, the polar rows would also be checked against the rectangular
// form.
class PolarEquationTable : public EquationTable {};

// Two rows traced: 3-4i has magnitude 5 and angle atan2(-4, 3) = -53.130102°, and -2+2i has
// magnitude sqrt(8) = 2.828427 and angle 135°. A zero constant is plain "0" with no angle, also
// when both its parts are -0.
TEST_P(PolarEquationTable, ListsTheEquation) { ExpectListed(NumberForm::Polar); }

INSTANTIATE_TEST_SUITE_P(Forms, PolarEquationTable, ::testing::ValuesIn(kPolarEquationCases));

// Takes the spelling of infinity and NaN from the C library, so the expected text follows the
// platform instead of a fixed "inf" or "nan". snprintf cuts at 63 characters, ample for these
// values but not for a huge finite number under "%.0lf".
std::string PrintfText(const char* format, double x) {
  char text[64];
  std::snprintf(text, sizeof text, format, x);
  return text;
}

TEST_F(ListingTest, NonFiniteValuesAreWrittenByTheirText) {
  // Infinities and NaN fall through the tables like any other value.
  const std::string inf = PrintfText("%le", kInf);
  // The text brings its own minus sign, so the listing is expected to join it directly to the term
  // before: "x[1]" is followed by "-inf" and "x[2]".
  const std::string minusInf = PrintfText("%.0lf", -kInf);
  const std::string nan = PrintfText("%le", kNaN);
  SetEquation(1, {{kInf, 0}, {-kInf, 0}, {0, kNaN}, {kNaN, kNaN}});
  // NaN is neither above nor below zero, so as a later real coefficient it gets no "+": x[1] runs
  // straight into the NaN text of x[2]. Position matters too: {0, NaN} stands bare as the first
  // term here, but is bracketed with its 0 as the third term of equation 1.
  SetEquation(2, {{0, kNaN}, {kNaN, 0}, {1, kNaN}, {kNaN, 0}});
  EXPECT_EQ(ComposeEquationListing(*store_, 3),
            "<1>  " + inf + "x[1]" + minusInf + "x[2]+(0+" + nan + "i)x[3] = " + nan + "+" +
                nan + "i\r\n" +
            "<2>  " + nan + "ix[1]" + nan + "x[2]+(1+" + nan + "i)x[3] = " + nan + "\r\n" +
            "<3>  [ No Data ]\r\n");
  EXPECT_TRUE(AllLinesEmpty());
}

// One store is listed at two sizes with nothing entered, so the number of lines follows n alone
// and not the data.
TEST_F(ListingTest, FreshStoreListsNoData) {
  EXPECT_EQ(ComposeEquationListing(*store_, 2), "<1>  [ No Data ]\r\n<2>  [ No Data ]\r\n");
  EXPECT_EQ(ComposeEquationListing(*store_, 1), "<1>  [ No Data ]\r\n");
}

TEST_F(ListingTest, WorkedExampleOfThreeEquations) {
  SetEquation(1, {{1, 0}, {2, 0}, {0, 0}, {5, 0}});
  // Two zero coefficients come first, so -i on x[3] takes the first-term form. Equation 2 is
  // skipped on purpose: an empty equation between filled ones must keep its line and number.
  SetEquation(3, {{0, 0}, {0, 0}, {0, -1}, {0, 0}});
  EXPECT_EQ(ComposeEquationListing(*store_, 3),
            "<1>  x[1]+2x[2] = 5\r\n"
            "<2>  [ No Data ]\r\n"
            "<3>  -ix[3] = 0\r\n");
  EXPECT_TRUE(AllLinesEmpty());
}

TEST_F(ListingTest, EntriesOutsideTheSystemAreNotListed) {
  // With 7-1i in every cell, a row or column too many would show as an extra line or term. For n =
  // 1 the listing may use row 0 and columns 0 and 1, no more.
  for (auto& row : store_->enteredRe) row.fill(7.0);
  for (auto& row : store_->enteredIm) row.fill(-1.0);
  EXPECT_EQ(ComposeEquationListing(*store_, 1), "<1>  (7-1i)x[1] = 7-1i\r\n");
  EXPECT_EQ(ComposeEquationListing(*store_, 2),
            "<1>  (7-1i)x[1]+(7-1i)x[2] = 7-1i\r\n"
            "<2>  (7-1i)x[1]+(7-1i)x[2] = 7-1i\r\n");
}

TEST_F(ListingTest, GrowingNTurnsTheOldConstantIntoACoefficient) {
  // For n = 2 the 5 in column 2 is the constant. For n = 3 the constant moves to column 3, which
  // is still zero, and the same 5 becomes the coefficient of x[3]. The store itself does not
  // change between the calls.
  SetEquation(1, {{1, 0}, {2, 0}, {5, 0}});
  EXPECT_EQ(ComposeEquationListing(*store_, 2), "<1>  x[1]+2x[2] = 5\r\n<2>  [ No Data ]\r\n");
  EXPECT_EQ(ComposeEquationListing(*store_, 3),
            "<1>  x[1]+2x[2]+5x[3] = 0\r\n<2>  [ No Data ]\r\n<3>  [ No Data ]\r\n");
}

TEST_F(ListingTest, RepeatedListingsAgreeAsTheLinesAreEmptied) {
  SetEquation(1, {{1, 0}, {0, 2}, {3, 0}});
  SetEquation(2, {{0, 0}, {-1, 0}, {0, 0}});
  // Kept to compare with the last listing. The listing of n = 4 in between uses more lines than
  // this one, so text left in any of them would be caught by the empty checks or by the final
  // comparison.
  const std::string first = ComposeEquationListing(*store_, 2);
  EXPECT_EQ(first, "<1>  x[1]+2ix[2] = 3\r\n<2>  -x[2] = 0\r\n");
  EXPECT_TRUE(AllLinesEmpty());
  EXPECT_EQ(ComposeEquationListing(*store_, 4),
            "<1>  x[1]+2ix[2]+3x[3] = 0\r\n<2>  -x[2] = 0\r\n"
            "<3>  [ No Data ]\r\n<4>  [ No Data ]\r\n");
  EXPECT_TRUE(AllLinesEmpty());
  EXPECT_EQ(ComposeEquationListing(*store_, 2), first);
  EXPECT_TRUE(AllLinesEmpty());
}

// Splits a listing at its "\r\n" ends; fails on a bare "\n" or an
// unterminated last line.
std::vector<std::string> Lines(const std::string& text) {
  // Empty text gives no lines. A "\n" without its "\r" does not split, so it stays inside the line
  // and shows up in a later check of count or text.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    // The loop has to end here: npos + 2 wraps round to 1, so going on would search the text again
    // from near its beginning without end.
    if (end == std::string::npos) {
      ADD_FAILURE() << "unterminated last line";
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // Steps over both characters of the line end. After the last line this equals text.size() and
    // ends the loop.
    start = end + 2;
  }
  return lines;
}

TEST_F(ListingTest, HundredEquationsGiveExactlyAHundredLines) {
  for (int e = 1; e <= 100; ++e) {
    // Row e - 1 gets its 1 in column e - 1, so equation e reads x[e] = 0.
    store_->enteredRe[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(e - 1)] = 1.0;
  }
  const std::vector<std::string> lines = Lines(ComposeEquationListing(*store_, 100));
  // ASSERT rather than EXPECT, because the indexing below would run past the vector if lines were
  // missing.
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines.front(), "<1>  x[1] = 0");
  EXPECT_EQ(lines[41], "<42>  x[42] = 0");
  EXPECT_EQ(lines.back(), "<100>  x[100] = 0");
  EXPECT_TRUE(AllLinesEmpty());
}

TEST_F(ListingTest, LargestListableSystemUsesTheLastColumnAsConstant) {
  // n = 109: equation 109's constant sits in the store's last column.
  store_->enteredRe[108][108] = -1.0;
  // Row 108 is equation 109, and with n = 109 its constant is in column 109. One more equation
  // would need a column 110 for its constant.
  store_->enteredIm[108][109] = 2.0;
  const std::vector<std::string> lines = Lines(ComposeEquationListing(*store_, 109));
  ASSERT_EQ(lines.size(), 109u);
  EXPECT_EQ(lines.back(), "<109>  -x[109] = 2i");
  EXPECT_EQ(lines[107], "<108>  [ No Data ]");
}

TEST_F(ListingTest, EveryNFromMinusThousandToThousandIsSafe) {
  // Every entry non-zero, so that a listing reaching past the store would
  // read and show whatever lies beyond it.
  for (auto& row : store_->enteredRe) row.fill(1.0);
  // Marker values for the two cursor fields, so that a listing that moved either of them would
  // fail the checks at the end.
  store_->currentEquation = 3;
  store_->currentTerm = 4;
  // A full copy of the store taken before the loop, held on the heap like the store itself.
  const auto before = std::make_unique<EquationStore>(*store_);
  for (int n = -1000; n <= 1000; ++n) {
    const std::string text = ComposeEquationListing(*store_, n);
    // Outside 1 to 109 the listing is an empty string, not a shortened one: n = 110 gives nothing
    // at all.
    if (n <= 0 || n > 109) {
      ASSERT_EQ(text, "") << "n = " << n;
    } else {
      const std::vector<std::string> lines = Lines(text);
      ASSERT_EQ(lines.size(), static_cast<std::size_t>(n)) << "n = " << n;
      // For n = 1 the head is "<1>  x[1] = ", for n = 5 it is "<5>  x[1]+x[2]". Checking the last
      // line proves that the final row was reached under its right number.
      const std::string head = Head(n) + " x[1]" + (n > 1 ? "+x[2]" : " = ");
      // rfind with position 0 can match only at the start, so this is a prefix test that does not
      // search the rest of a long line.
      ASSERT_EQ(lines.back().rfind(head, 0), 0u) << "n = " << n << ": " << lines.back();
      // The constant comes from column n, so this ending shows that the last needed column was
      // read. The prefix check above has already made sure that the line is longer than four
      // characters, as substr requires.
      ASSERT_EQ(lines.back().substr(lines.back().size() - 4), " = 1") << "n = " << n;
    }
    ASSERT_TRUE(AllLinesEmpty()) << "n = " << n;
  }
  // Nothing but the lines is touched.
  EXPECT_EQ(std::memcmp(&store_->enteredRe, &before->enteredRe, sizeof store_->enteredRe), 0);
  // Comparing bytes is stricter than comparing doubles: a 0.0 turned into -0.0 would also be
  // noticed.
  EXPECT_EQ(std::memcmp(&store_->enteredIm, &before->enteredIm, sizeof store_->enteredIm), 0);
  EXPECT_EQ(store_->currentEquation, 3);
  EXPECT_EQ(store_->currentTerm, 4);
  EXPECT_EQ(store_->solutionLines, before->solutionLines);
}

TEST_F(ListingTest, EachLineAloneIsThatLineOfTheWholeListing) {
  // Rows of every kind: no data, a lone constant, real, imaginary and
  // complex terms; some rows left all zero.
  const double parts[] = {0.0, 1.0, -1.0, 2.5, -0.0, 1e-300, kInf};
  for (int i = 0; i < kStoreSize; ++i) {
    // One row in five keeps its zeros and so lists as "[ No Data ]" among filled rows.
    if (i % 5 == 3) continue;
    for (int j = 0; j < kStoreSize; ++j) {
      // i * 7 is a multiple of 7, so the real part depends on the column alone, while the
      // imaginary part also shifts with the row. For i = 1, j = 1 the indices are 10 % 7 = 3 and 6
      // % 7 = 6, giving 2.5 and infinity. Seven columns in a row run through all seven values.
      store_->enteredRe[i][j] = parts[(i * 7 + j * 3) % 7];
      store_->enteredIm[i][j] = parts[(i * 5 + j) % 7];
    }
  }
  for (const int n : {1, 2, 7, 100, 109}) {
    const std::vector<std::string> lines = Lines(ComposeEquationListing(*store_, n));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(n));
    for (int e = 1; e <= n; ++e) {
      // Lines has already removed the "\r\n", so both sides are bare line text. The line call
      // counts equations from 1, the vector from 0.
      ASSERT_EQ(ComposeEquationLine(*store_, n, e), lines[static_cast<std::size_t>(e - 1)])
          << "n = " << n << ", e = " << e;
    }
    // Equation numbers just below and just above 1 to n give an empty string, which differs from
    // the "[ No Data ]" line of an empty equation.
    EXPECT_EQ(ComposeEquationLine(*store_, n, 0), "");
    EXPECT_EQ(ComposeEquationLine(*store_, n, n + 1), "");
    EXPECT_TRUE(AllLinesEmpty()) << "n = " << n;
  }
  EXPECT_EQ(ComposeEquationLine(*store_, 0, 1), "");
  // Here the equation number is fine but n is not: a size that cannot be listed as a whole gives
  // no single line either.
  EXPECT_EQ(ComposeEquationLine(*store_, 110, 1), "");
  EXPECT_EQ(ComposeEquationLine(*store_, 2, 3), "");
  EXPECT_EQ(ComposeEquationLine(*store_, 2, 4), "") << "equation 4 holds data but lies past n";
}

}  // namespace
