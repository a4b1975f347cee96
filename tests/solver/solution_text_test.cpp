/*
 * Checks how solved rows become text, without running the elimination: each test fills solution,
 * solvedN and augmentedRank by hand, calls BuildSolutionLines and then looks at the stored lines
 * or at what JoinSolutionLines makes of them. In a solution row, column 0 is the constant and
 * column k the coefficient of t[k]. Two parameterised suites run the same kind of cases in the
 * rectangular and the polar form, and the remaining tests cover joining, stale lines and extreme
 * sizes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "solver_test_support.h"

namespace {

// Infinity keeps its sign in the text, so C(kInf, -kInf) expects inf-infi, while a NaN is neither
// below nor above zero.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct LineCase {
  std::vector<Complex> entries;  // constant, then t[1], t[2], ...
  int parameters;                // n - augmentedRank
  const char* line;              // without its "\r\n"
};

// GoogleTest prints a failing parameter with this operator; without it the struct would appear as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << c.line; }

class SolutionLine : public testing::TestWithParam<LineCase> {};

// Line 1 of a two-unknown system whose second row is all zero; one entry
// past the parameters holds a value that must be neither shown nor reset.
TEST_P(SolutionLine, IsComposedAndItsEntriesReset) {
  const LineCase& c = GetParam();
  auto store = solver_test::NewStore();
  const int n = 2;
  store->solvedN = n;
  // The number of parameters is not stored but follows from n - augmentedRank, so a case with 2
  // parameters needs rank 0 here.
  store->augmentedRank = n - c.parameters;
  for (std::size_t j = 0; j < c.entries.size(); ++j) store->solution[0][j] = c.entries[j];
  const int beyond = c.parameters + 1;
  // This must come after the entries are copied, since a case may list more than is read: {C(3),
  // C(5)} with 0 parameters has beyond = 1, and 9+9i replaces the 5.
  store->solution[0][beyond].set(9.0, 9.0);

  BuildSolutionLines(*store, n);

  EXPECT_EQ(store->solutionLines[0], std::string(c.line) + "\r\n");
  // The second row was never filled, so this also relies on a new store starting with a zero
  // solution.
  EXPECT_EQ(store->solutionLines[1], "x[2] = 0\r\n");
  // The reset matters to the next solve: ReferenceSolveSystem adds the constant onto
  // solution[i][0], so a value left behind would end up in the next answer.
  for (int j = 0; j < beyond; ++j) {
    EXPECT_TRUE(store->solution[0][j].re == 0.0 && store->solution[0][j].im == 0.0) << j;
  }
  EXPECT_EQ(store->solution[0][beyond].re, 9.0);
  EXPECT_EQ(store->solution[0][beyond].im, 9.0);
}

Complex C(double re, double im = 0.0) { return {re, im}; }

// A coefficient with one non-zero part carries its own sign and drops a factor of 1, so 7 and -i
// give 7-it[1]. With both parts non-zero it goes in parentheses, is joined by "+" and keeps the 1:
// C(2, -1) gives (2-1i)t[1], whereas the constant C(2.5, -1) gives 2.5-i.
INSTANTIATE_TEST_SUITE_P(
    Notation, SolutionLine,
    testing::Values(
        LineCase{{C(0)}, 0, "x[1] = 0"}, LineCase{{C(1)}, 0, "x[1] = 1"},
        LineCase{{C(-1)}, 0, "x[1] = -1"}, LineCase{{C(0, 1)}, 0, "x[1] = i"},
        LineCase{{C(0, -1)}, 0, "x[1] = -i"}, LineCase{{C(0, 3.5)}, 0, "x[1] = 3.5i"},
        LineCase{{C(2.5, 1)}, 0, "x[1] = 2.5+i"}, LineCase{{C(2.5, -1)}, 0, "x[1] = 2.5-i"},
        LineCase{{C(2.5, 3.5)}, 0, "x[1] = 2.5+3.5i"},
        LineCase{{C(2.5, -3.5)}, 0, "x[1] = 2.5-3.5i"},
        LineCase{{C(0), C(1)}, 1, "x[1] = t[1]"}, LineCase{{C(0), C(-1)}, 1, "x[1] = -t[1]"},
        LineCase{{C(0), C(0, 1)}, 1, "x[1] = it[1]"},
        LineCase{{C(0), C(0, -1)}, 1, "x[1] = -it[1]"},
        LineCase{{C(0), C(0, -3.5)}, 1, "x[1] = -3.5it[1]"},
        LineCase{{C(0), C(-2.5)}, 1, "x[1] = -2.5t[1]"},
        LineCase{{C(0), C(2.5)}, 1, "x[1] = 2.5t[1]"},
        LineCase{{C(0), C(1, 1)}, 1, "x[1] = (1+1i)t[1]"},
        LineCase{{C(0), C(2, -3)}, 1, "x[1] = (2-3i)t[1]"},
        LineCase{{C(0), C(2, -1)}, 1, "x[1] = (2-1i)t[1]"},
        LineCase{{C(7), C(1)}, 1, "x[1] = 7+t[1]"}, LineCase{{C(7), C(-1)}, 1, "x[1] = 7-t[1]"},
        LineCase{{C(7), C(2.5)}, 1, "x[1] = 7+2.5t[1]"},
        LineCase{{C(7), C(-2.5)}, 1, "x[1] = 7-2.5t[1]"},
        LineCase{{C(7), C(0, 1)}, 1, "x[1] = 7+it[1]"},
        LineCase{{C(7), C(0, 3.5)}, 1, "x[1] = 7+3.5it[1]"},
        LineCase{{C(7), C(0, -1)}, 1, "x[1] = 7-it[1]"},
        LineCase{{C(7), C(0, -3.5)}, 1, "x[1] = 7-3.5it[1]"},
        LineCase{{C(7), C(-2.5, 3.5)}, 1, "x[1] = 7+(-2.5+3.5i)t[1]"},
        LineCase{{C(7), C(-2.5, -3.5)}, 1, "x[1] = 7+(-2.5-3.5i)t[1]"},
        LineCase{{C(1.5), C(0), C(-1)}, 2, "x[1] = 1.5-t[2]"},
        LineCase{{C(0), C(0), C(2, -3)}, 2, "x[1] = (2-3i)t[2]"},
        LineCase{{C(0), C(1), C(1)}, 2, "x[1] = t[1]+t[2]"},
        LineCase{{C(0), C(0, 1), C(0, -1)}, 2, "x[1] = it[1]-it[2]"},
        LineCase{{C(0), C(0), C(0)}, 2, "x[1] = 0"},
        // Negative zero counts as zero and yields no text.
        LineCase{{C(-0.0, -0.0), C(-0.0), C(0, -0.0)}, 2, "x[1] = 0"},
        LineCase{{C(-0.0, 2), C(4, -0.0)}, 1, "x[1] = 2i+4t[1]"},
        // A parameter past n - augmentedRank is not read.
        LineCase{{C(3), C(5)}, 0, "x[1] = 3"}));

// Parts that are not numbers fall to the forms that write "+".
INSTANTIATE_TEST_SUITE_P(
    NotANumber, SolutionLine,
    testing::Values(LineCase{{C(5, kNaN)}, 0, "x[1] = 5+nani"},
                    LineCase{{C(kNaN, kNaN)}, 0, "x[1] = nan+nani"},
                    LineCase{{C(kNaN, 0)}, 0, "x[1] = nan"},
                    LineCase{{C(0, kNaN)}, 0, "x[1] = nani"},
                    LineCase{{C(kNaN, -1)}, 0, "x[1] = nan-i"},
                    LineCase{{C(0), C(2, kNaN)}, 1, "x[1] = (2+nani)t[1]"},
                    LineCase{{C(0), C(kNaN, kNaN)}, 1, "x[1] = (nan+nani)t[1]"},
                    LineCase{{C(0), C(0, kNaN)}, 1, "x[1] = nanit[1]"},
                    LineCase{{C(1), C(2, kNaN)}, 1, "x[1] = 1+(2+nani)t[1]"},
                    LineCase{{C(1), C(kNaN, 0)}, 1, "x[1] = 1nant[1]"},
                    LineCase{{C(1), C(0, kNaN)}, 1, "x[1] = 1nanit[1]"},
                    LineCase{{C(1), C(kNaN, kNaN)}, 1, "x[1] = 1+(nan+nani)t[1]"},
                    LineCase{{C(kInf, -kInf)}, 0, "x[1] = inf-infi"},
                    LineCase{{C(0), C(-kInf, kInf)}, 1, "x[1] = (-inf+infi)t[1]"}));

// The same line kinds in the polar form.
class PolarSolutionLine : public testing::TestWithParam<LineCase> {};

TEST_P(PolarSolutionLine, IsComposedAndItsEntriesReset) {
  const LineCase& c = GetParam();
  auto store = solver_test::NewStore();
  store->solvedN = 2;
  store->augmentedRank = 2 - c.parameters;
  for (std::size_t j = 0; j < c.entries.size(); ++j) store->solution[0][j] = c.entries[j];
  BuildSolutionLines(*store, 2, NumberForm::Polar);
  EXPECT_EQ(store->solutionLines[0], std::string(c.line) + "\r\n");
  EXPECT_EQ(store->solutionLines[1], "x[2] = 0\r\n");
  // This loop runs over the listed entries, not the parameters, so a polar case should list
  // exactly parameters + 1 of them.
  for (std::size_t j = 0; j < c.entries.size(); ++j) {
    EXPECT_TRUE(store->solution[0][j].re == 0.0 && store->solution[0][j].im == 0.0) << j;
  }
}

// The sign moves into the angle, so terms are joined by "+" alone and -1 becomes 1∠180°. Only a
// coefficient of exactly 1 drops its number. For 3+4i the modulus is sqrt(9 + 16) = 5 and the
// angle atan2(4, 3) = 53.130102°. Zero needs its own case: atan2 of two negative zeros would give
// -180°.
INSTANTIATE_TEST_SUITE_P(
    Notation, PolarSolutionLine,
    testing::Values(
        LineCase{{C(0)}, 0, "x[1] = 0"}, LineCase{{C(-0.0, -0.0)}, 0, "x[1] = 0"},
        LineCase{{C(1)}, 0, "x[1] = 1∠0°"}, LineCase{{C(-1)}, 0, "x[1] = 1∠180°"},
        LineCase{{C(0, 1)}, 0, "x[1] = 1∠90°"}, LineCase{{C(0, -3.5)}, 0, "x[1] = 3.5∠-90°"},
        LineCase{{C(3, 4)}, 0, "x[1] = 5∠53.130102°"},
        LineCase{{C(-1, -1)}, 0, "x[1] = 1.414214∠-135°"},
        LineCase{{C(0), C(1)}, 1, "x[1] = t[1]"}, LineCase{{C(0), C(-1)}, 1, "x[1] = (1∠180°)t[1]"},
        LineCase{{C(0), C(0, -1)}, 1, "x[1] = (1∠-90°)t[1]"},
        LineCase{{C(0), C(2.5)}, 1, "x[1] = (2.5∠0°)t[1]"},
        LineCase{{C(7), C(1)}, 1, "x[1] = 7∠0°+t[1]"},
        LineCase{{C(7), C(-2.5)}, 1, "x[1] = 7∠0°+(2.5∠180°)t[1]"},
        LineCase{{C(0, 7), C(-2, 2)}, 1, "x[1] = 7∠90°+(2.828427∠135°)t[1]"},
        LineCase{{C(1.5), C(0), C(-1)}, 2, "x[1] = 1.5∠0°+(1∠180°)t[2]"},
        LineCase{{C(0), C(0), C(0, 2)}, 2, "x[1] = (2∠90°)t[2]"},
        LineCase{{C(0), C(1), C(1)}, 2, "x[1] = t[1]+t[2]"},
        LineCase{{C(0), C(-0.0), C(0, -0.0)}, 2, "x[1] = 0"}));

TEST(SolutionText, JoinsTheLinesOfTheSystemInOrder) {
  auto store = solver_test::NewStore();
  store->solvedN = 2;
  store->augmentedRank = 2;
  store->solution[0][0].set(1.0, 0.0);
  BuildSolutionLines(*store, 2);
  EXPECT_EQ(JoinSolutionLines(*store, 2), "x[1] = 1\r\nx[2] = 0\r\n");
}

// Index 1 lies within n = 3, so its old text must be replaced, not extended. Index 5 lies beyond
// it and must stay as it was.
TEST(SolutionText, ClearsTheLinesOfTheLastSystemAndKeepsOthers) {
  auto store = solver_test::NewStore();
  store->solutionLines[1] = "old\r\n";
  store->solutionLines[5] = "older\r\n";
  store->solvedN = 3;
  store->augmentedRank = 3;
  BuildSolutionLines(*store, 3);
  EXPECT_EQ(JoinSolutionLines(*store, 3), "x[1] = 0\r\nx[2] = 0\r\nx[3] = 0\r\n");
  EXPECT_EQ(store->solutionLines[5], "older\r\n");  // never shown
}

// Rank 0 with n = 100 makes every unknown free, which uses columns 1 to 100 beside the constant.
// Row q has its 1 in column q + 1, so the last line pairs x[100] with t[100] and is 17 characters
// long with its line end.
TEST(SolutionText, HundredUnknownsNumberEveryLine) {
  auto store = solver_test::NewStore();
  store->solvedN = 100;
  store->augmentedRank = 0;
  for (int q = 0; q < 100; ++q) store->solution[q][q + 1].set(1.0, 0.0);
  BuildSolutionLines(*store, 100);
  const std::string text = JoinSolutionLines(*store, 100);
  EXPECT_EQ(text.substr(0, 13), "x[1] = t[1]\r\n");
  EXPECT_EQ(text.substr(text.size() - 17), "x[100] = t[100]\r\n");
}

// The sizes lie on both sides of 1 to 100, and the rank of -50 makes n - augmentedRank exceed n:
// 151 parameters for n = 101. Only an upper bound on the joined length is checked, not the text.
TEST(SolutionText, SizesOutsideTheStoreAreSafe) {
  auto store = solver_test::NewStore();
  for (int n : {-1000, -1, 0, 101, 1000}) {
    store->solvedN = n;
    store->augmentedRank = -50;
    BuildSolutionLines(*store, n);
    EXPECT_LE(JoinSolutionLines(*store, n).size(), 100u * 3000u);
  }
  // Joining zero lines gives an empty text, whatever the calls above left in solutionLines.
  EXPECT_EQ(JoinSolutionLines(*store, 0), "");
}

}  // namespace
