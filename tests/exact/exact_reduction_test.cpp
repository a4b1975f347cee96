/*
 * Checks the exact solve on fixed systems, by the texts and ranks it yields and by the state it
 * leaves in the store. Two parameterized suites pass a system through SolveExactly and compare the
 * box text, adding the fraction text for typed decimals and the two ranks for the lists taken from
 * solver_test. The other tests look at the store itself after a solvable, an inconsistent and a
 * non-finite system. Each test takes a new store, so no solve sees what another one left behind.
 */
#include <gtest/gtest.h>

#include <limits>

#include "exact_test_support.h"
#include "solver/elimination.h"

namespace {

using exact_test::C;
using exact_test::ExactOutcome;
using exact_test::System;
using solver_test::SystemCase;

// The name becomes part of the gtest name, so it must be unique in its suite and hold only
// letters, digits and underscores. The two texts differ in their line ends as well: CR LF in the
// box, a bare newline in the fraction copy.
struct TypedCase {
  const char* name;
  System system;
  const char* box;
  const char* fractions;
};

// gtest prints a failing parameter through this operator, so a failure shows the case name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const TypedCase& c) { return out << c.name; }

class TypedSystem : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedSystem, ShowsTheAnswerOfWhatWasTyped) {
  const TypedCase& c = GetParam();
  auto store = solver_test::NewStore();
  const ExactOutcome outcome = exact_test::SolveExactly(*store, c.system);
  ASSERT_TRUE(outcome.exact);
  EXPECT_EQ(outcome.box, c.box);
  // The box text rounds, so this comparison is the one that tells close answers apart: for the
  // 1e-17 system the box shows x[1] = 1, while the exact value is 1/(1-10^-17) =
  // 100000000000000000/99999999999999999.
  EXPECT_EQ(outcome.exact->FractionText(), c.fractions);
}

// Decimal and ill-placed entries that the floating-point elimination gets
// wrong; the right-hand texts are those of the numbers as typed.
INSTANTIATE_TEST_SUITE_P(
    Typed, TypedSystem,
    testing::Values(TypedCase{"TenthsThreeTimesTheFirst",
                              {{C(0.1), C(0.2), C(0.3)}, {C(0.3), C(0.6), C(0.9)}},
                              "x[1] = 3-2t[1]\r\nx[2] = t[1]\r\n",
                              "x[1] = 3-2t[1]\nx[2] = t[1]\n"},
                    TypedCase{"SevenTenthsTwice",
                              {{C(0.7), C(0.1), C(0.8)}, {C(1.4), C(0.2), C(1.6)}},
                              "x[1] = 1.142857-0.142857t[1]\r\nx[2] = t[1]\r\n",
                              "x[1] = 8/7-(1/7)t[1]\nx[2] = t[1]\n"},
                    TypedCase{"TinyLeadingCoefficient",
                              {{C(1e-17), C(1), C(1)}, {C(1), C(1), C(2)}},
                              "x[1] = 1\r\nx[2] = 1\r\n",
                              "x[1] = 100000000000000000/99999999999999999\n"
                              "x[2] = 99999999999999998/99999999999999999\n"},
                    TypedCase{"NearlyParallel",
                              {{C(1), C(1), C(1)}, {C(1), C(1.000000000001), C(2)}},
                              "x[1] = -999999999999\r\nx[2] = 1000000000000\r\n",
                              "x[1] = -999999999999\nx[2] = 1000000000000\n"},
                    TypedCase{"TenthsRankTwo",
                              {{C(0.1), C(0.2), C(0.3), C(0.6)},
                               {C(0.4), C(0.5), C(0.6), C(1.5)},
                               {C(0.7), C(0.8), C(0.9), C(2.4)}},
                              "x[1] = t[1]\r\nx[2] = 3-2t[1]\r\nx[3] = t[1]\r\n",
                              "x[1] = t[1]\nx[2] = 3-2t[1]\nx[3] = t[1]\n"},
                    TypedCase{"ComplexConditionEleven",
                              {{C(0), C(0), C(-1, -2), C(-2, 1)},
                               {C(3, -1), C(1, -1), C(2, -2), C(2, -4)},
                               {C(5, 1), C(2, 3), C(3, -1), C(-5, 4)}},
                              "x[1] = -i\r\nx[2] = 2+3i\r\nx[3] = -i\r\n",
                              "x[1] = -i\nx[2] = 2+3i\nx[3] = -i\n"},
                    TypedCase{"ComplexConditionFortyFour",
                              {{C(0), C(0), C(4), C(-2), C(-2, -10)},
                               {C(-3, 1), C(-1), C(4), C(-1), C(-4, -4)},
                               {C(3), C(-4, 5), C(5, -3), C(1), C(7, -8)},
                               {C(1, -4), C(3), C(0), C(-2, 1), C(-7, -6)}},
                              "x[1] = 2-i\r\nx[2] = 2\r\nx[3] = 2-2i\r\nx[4] = 5+i\r\n",
                              "x[1] = 2-i\nx[2] = 2\nx[3] = 2-2i\nx[4] = 5+i\n"},
                    TypedCase{"ComplexConstantAndDirection",
                              {{C(1), C(-1, -2), C(-0.5, 0.5)}, {C(2), C(-2, -4), C(-1, 1)}},
                              "x[1] = -0.5+0.5i+(1+2i)t[1]\r\nx[2] = t[1]\r\n",
                              "x[1] = (-1+i)/2+(1+2i)t[1]\nx[2] = t[1]\n"},
                    TypedCase{"ComplexDirectionOnly",
                              {{C(1), C(-0.5, 0.75), C(0)}, {C(0), C(0), C(0)}},
                              "x[1] = (0.5-0.75i)t[1]\r\nx[2] = t[1]\r\n",
                              "x[1] = ((2-3i)/4)t[1]\nx[2] = t[1]\n"},
                    TypedCase{"TenthsInconsistent",
                              {{C(0.1), C(0.2), C(0.3)}, {C(0.3), C(0.6), C(1)}},
                              "解なし",
                              "解なし"}),
    [](const auto& info) { return std::string(info.param.name); });

// The listed systems of the elimination are exact in doubles: the exact
// reduction gives the same ranks and texts.
class ListedSystem : public testing::TestWithParam<SystemCase> {};

// The ranks are checked beside the text because a no-solution text does not show them.
TEST_P(ListedSystem, GivesTheFloatingPointTexts) {
  const SystemCase& c = GetParam();
  auto store = solver_test::NewStore();
  const ExactOutcome outcome = exact_test::SolveExactly(*store, c.system);
  ASSERT_TRUE(outcome.exact);
  EXPECT_EQ(outcome.augmentedRank, c.augmentedRank);
  EXPECT_EQ(outcome.coefficientRank, c.coefficientRank);
  EXPECT_EQ(outcome.box, c.box);
}

INSTANTIATE_TEST_SUITE_P(Listed, ListedSystem, testing::ValuesIn(solver_test::ListedSystems()),
                         [](const auto& info) { return std::string(info.param.name); });

// The second list runs through the same test under its own prefix, so a case name may appear in
// both lists without a clash.
INSTANTIATE_TEST_SUITE_P(Cancelling, ListedSystem,
                         testing::ValuesIn(solver_test::CancellingSystems()),
                         [](const auto& info) { return std::string(info.param.name); });

// The store between solves: solution all zero, workMatrix zero but for
// 1 + 0i on its diagonal where a solve used it.
void ExpectStoreAtRest(const EquationStore& store) {
  // The whole store is scanned, not just the rows and columns of the system, so a stray write
  // outside them shows up too. The first wrong entry ends the check, which keeps a bad solve from
  // flooding the log.
  for (int i = 0; i < kStoreSize; ++i) {
    for (int j = 0; j < kStoreSize; ++j) {
      ASSERT_TRUE(solver_test::Same(store.solution[i][j], C(0))) << i << "," << j;
    }
  }
  for (int t = 0; t < kWorkRows; ++t) {
    for (int j = 0; j < kStoreSize; ++j) {
      const Complex& z = store.workMatrix[t][j];
      // The diagonal may hold 0 or 1, because this function is not told how many rows the solve
      // used. A negative zero passes as well, since == ignores its sign.
      ASSERT_TRUE(z.im == 0.0 && (z.re == 0.0 || (t == j && z.re == 1.0))) << t << "," << j;
    }
  }
}

// The second row is twice the first, so the rank is 1 and x[2] stays free.
const System kSevenTenthsTwice = {{C(0.7), C(0.1), C(0.8)}, {C(1.4), C(0.2), C(1.6)}};

TEST(SolveSystemExactly, ASolvableSystemLeavesMatrixAZeroAndTheStoreAtRest) {
  auto store = solver_test::NewStore();
  const ExactOutcome outcome = exact_test::SolveExactly(*store, kSevenTenthsTwice);
  ASSERT_TRUE(outcome.exact);
  for (int i = 0; i < 2; ++i) {
    // j goes up to 2 so that the column of constants is covered along with the coefficients.
    for (int j = 0; j <= 2; ++j) EXPECT_TRUE(solver_test::Same(store->matrixA[i][j], C(0)));
  }
  ExpectStoreAtRest(*store);
}

TEST(SolveSystemExactly, NoSolutionLeavesSolutionAndWorkMatrixUntouched) {
  auto store = solver_test::NewStore();
  const ExactOutcome outcome =
      exact_test::SolveExactly(*store, {{C(0.1), C(0.2), C(0.3)}, {C(0.3), C(0.6), C(1)}});
  ASSERT_TRUE(outcome.exact);
  EXPECT_FALSE(outcome.exact->HasSolution());
  // Taking three times the first row from the second leaves 0 0 | 0.1, a row that counts for the
  // augmented rank only.
  EXPECT_EQ(outcome.augmentedRank, 2);
  EXPECT_EQ(outcome.coefficientRank, 1);
  ExpectStoreAtRest(*store);
}

TEST(SolveSystemExactly, AnInfiniteOrNaNEntryGivesNoAnswer) {
  for (const double odd :
       {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    auto store = solver_test::NewStore();
    solver_test::Enter(*store, {{C(1), C(0, odd)}});
    // Called directly, since SolveExactly would go on to Show after the refused solve. The odd
    // value sits in the imaginary part of the constant, where a test of real parts or of
    // coefficients alone would miss it.
    EXPECT_FALSE(SolveSystemExactly(*store, 1));
    ExpectStoreAtRest(*store);
  }
}

}  // namespace
