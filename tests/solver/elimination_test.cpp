/*
 * Runs SolveSystem on stores filled through the solver_test helpers and checks the ranks, the
 * matrices, the solution columns and the final text. Listed systems are compared with fixed
 * results in both number forms. Random systems are solved in a reused store and in a fresh one,
 * and by SolveSystem and ReferenceSolveSystem side by side. The order is enter, solve, show: tests
 * that look at the solution columns do so before the text is built, since these columns are back
 * at zero afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "listed_systems.h"
#include "reference_solver.h"
#include "solver_test_support.h"

namespace {

using solver_test::Outcome;
using solver_test::System;

using solver_test::C;
using solver_test::SystemCase;

class SolvedSystem : public testing::TestWithParam<SystemCase> {};

TEST_P(SolvedSystem, GivesRanksAndBoxText) {
  const SystemCase& c = GetParam();
  auto store = solver_test::NewStore();
  const Outcome outcome = solver_test::Solve(*store, c.system);
  EXPECT_EQ(outcome.augmentedRank, c.augmentedRank);
  EXPECT_EQ(outcome.coefficientRank, c.coefficientRank);
  EXPECT_EQ(outcome.box, c.box);
  // The polar run gets a new store, so its text cannot owe anything to the rectangular run.
  auto again = solver_test::NewStore();
  EXPECT_EQ(solver_test::Solve(*again, c.system, NumberForm::Polar).box, c.polarBox);
}

// I1 is the real number 1, not the imaginary unit, which would be C(0, 1).
const Complex O = C(0), I1 = C(1);

// Between solves the work matrix holds nothing but 1 + 0i on its diagonal
// (where a solve has used it) and 0 + 0i elsewhere.
void ExpectWorkMatrixAtRest(const EquationStore& store) {
  // Covers the whole matrix, not just the part a given n uses. A failed ASSERT leaves this helper
  // only; the calling test goes on. Negative zero passes, NaN does not.
  for (int t = 0; t < kWorkRows; ++t) {
    for (int j = 0; j < kStoreSize; ++j) {
      const Complex& z = store.workMatrix[t][j];
      const bool rest = z.im == 0.0 && (z.re == 0.0 || (t == j && z.re == 1.0));
      ASSERT_TRUE(rest) << t << "," << j << ": " << z.re << " " << z.im;
    }
  }
}

// googletest needs these names to be unique within the suite and made of letters, digits and
// underscores, so a new case must have such a name.
INSTANTIATE_TEST_SUITE_P(Listed, SolvedSystem, testing::ValuesIn(solver_test::ListedSystems()),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Cancelling, SolvedSystem,
                         testing::ValuesIn(solver_test::CancellingSystems()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SolveSystem, SolvableSystemLeavesTheWorkspaceAtRest) {
  auto store = solver_test::NewStore();
  // By hand the solution is x1 = 1+i, x2 = 2-i: (1+i)(1+i) + 2(2-i) = 2i + 4-2i = 4, and (1+i) -
  // i(2-i) = 1+i - 2i - 1 = -i. The results are small integers, so they can be compared exactly.
  const System system = {{C(1, 1), C(2), C(4)}, {I1, C(0, -1), C(0, -1)}};
  solver_test::Enter(*store, system);
  SolveSystem(*store, 2);
  EXPECT_EQ(store->solution[0][0].re, 1.0);
  EXPECT_EQ(store->solution[0][0].im, 1.0);
  EXPECT_EQ(store->solution[1][0].re, 2.0);
  EXPECT_EQ(store->solution[1][0].im, -1.0);
  // After a solvable system its n rows and n + 1 columns of matrixA are zero again. The next test
  // shows that a system without solution leaves its reduced rows there.
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j <= 2; ++j) {
      EXPECT_EQ(store->matrixA[i][j].re, 0.0);
      EXPECT_EQ(store->matrixA[i][j].im, 0.0);
    }
  }
  ExpectWorkMatrixAtRest(*store);
}

TEST(SolveSystem, NoSolutionLeavesSolutionAndWorkMatrixUntouched) {
  auto store = solver_test::NewStore();
  // x1 + x2 = 1 and x1 + x2 = 3 contradict each other. Subtracting the rows leaves (0, 0 | 2),
  // which scales to (0, 0 | 1) and clears the constant above it. The constant column thus adds one
  // to the augmented rank: 2 against 1.
  solver_test::Enter(*store, {{I1, I1, I1}, {I1, I1, C(3)}});
  SolveSystem(*store, 2);
  EXPECT_EQ(store->augmentedRank, 2);
  EXPECT_EQ(store->coefficientRank, 1);
  // Row 0 becomes (1, 1 | 0) and row 1 (0, 0 | 1), and they stay so.
  EXPECT_EQ(store->matrixA[0][0].re, 1.0);
  EXPECT_EQ(store->matrixA[0][2].re, 0.0);
  EXPECT_EQ(store->matrixA[1][2].re, 1.0);
  for (int i = 0; i < kStoreSize; ++i) {
    for (int j = 0; j < kStoreSize; ++j) {
      EXPECT_EQ(store->solution[i][j].re, 0.0);
      EXPECT_EQ(store->solution[i][j].im, 0.0);
    }
  }
  EXPECT_EQ(store->workMatrix[0][0].re, 0.0);  // never set up
  EXPECT_EQ(store->workMatrix[2][0].re, 0.0);
}

// ---------------------------------------------------------------------------
// One store through a sequence of solves gives every system what a fresh
// store gives it.

System RandomSmallIntegerSystem(std::mt19937_64& rng, int n, int zeroPercent) {
  std::uniform_int_distribution<int> value(-3, 3), percent(0, 99);
  System system(n, std::vector<Complex>(n + 1));
  for (auto& row : system) {
    for (auto& z : row) {
      // Skipped entries stay at the vector's initial 0. Since value(rng) can also draw 0, zeros
      // are more frequent than zeroPercent.
      if (percent(rng) < zeroPercent) continue;
      // About half of the entries get a zero imaginary part outright. C++ leaves the order of the
      // two arguments open, so another compiler may build other systems from the same seed.
      z = C(value(rng), percent(rng) < 50 ? 0 : value(rng));
    }
  }
  return system;
}

// Holds once the text has been built, not straight after SolveSystem, which leaves the solution in
// its columns.
void ExpectWorkspaceAtRest(const EquationStore& store) {
  for (int i = 0; i < kStoreSize; ++i) {
    for (int j = 0; j < kStoreSize; ++j) {
      ASSERT_TRUE(store.solution[i][j].re == 0.0 && store.solution[i][j].im == 0.0) << i << "," << j;
    }
  }
  ExpectWorkMatrixAtRest(store);
}

TEST(SolveSystem, StoreReusedAcrossSolvesMatchesFreshStore) {
  std::mt19937_64 rng(7);
  std::vector<System> systems = {
      {{I1, I1, I1}, {I1, I1, C(2)}},                 // no solution
      {{C(1, 1), C(2), C(4)}, {I1, C(0, -1), C(0, -1)}},
      {{O, O}},
      {{O, C(5)}},                                    // no solution, n = 1
      {{O, I1, I1, C(2)}, {O, I1, C(-1), O}, {O, C(2), O, C(2)}},
  };
  // Large and small sizes alternate, so anything a big solve leaves outside the next small system
  // would reach a later result.
  for (int n : {5, 2, 8, 3, 12, 1, 7, 40, 4, 100, 6}) {
    systems.push_back(RandomSmallIntegerSystem(rng, n, n > 20 ? 20 : 45));
  }
  // Dense random doubles, and a consistent one of lower rank.
  std::uniform_real_distribution<double> real(-10.0, 10.0);
  for (int n : {30, 9}) {
    System system(n, std::vector<Complex>(n + 1));
    // Only the first half of the rows is filled: 15 of 30 and 4 of 9. The remaining equations read
    // 0 = 0, which keeps the system consistent with a rank below n.
    for (int e = 0; e < n / 2; ++e) {
      for (auto& z : system[e]) z = C(real(rng), real(rng));
    }
    systems.push_back(system);
  }

  auto shared = solver_test::NewStore();
  int inconsistent = 0;
  for (std::size_t k = 0; k < systems.size(); ++k) {
    SCOPED_TRACE(k);
    auto fresh = solver_test::NewStore();
    const Outcome expected = solver_test::Solve(*fresh, systems[k]);
    const Outcome got = solver_test::Solve(*shared, systems[k]);
    EXPECT_EQ(got.augmentedRank, expected.augmentedRank);
    EXPECT_EQ(got.coefficientRank, expected.coefficientRank);
    EXPECT_EQ(got.box, expected.box);
    if (got.augmentedRank > got.coefficientRank) ++inconsistent;
    ExpectWorkspaceAtRest(*shared);
  }
  // Two of the systems written out above have no solution, so at least one of the random ones must
  // have none as well.
  EXPECT_GE(inconsistent, 3);
}

// ---------------------------------------------------------------------------
// The optimised solver against the plain step-by-step one, on systems that
// reach every shortcut: exact cancellations, zero rows and columns, values
// far outside the fast range, infinities and NaN.

enum class Mix { SmallIntegers, Dense, Extreme, NonFinite };

double Draw(std::mt19937_64& rng, Mix mix) {
  // Squares of these leave the normal range: 1.5e154 squared exceeds the largest double, and
  // 1e-160 squared is subnormal. 7e-310 and 4.9e-324 are subnormal from the start.
  static const double kExtremes[] = {1e200, -3e250, 1e-200, 7e-310, 4.9e-324, 1e300, 1.5e154,
                                     1e-160, std::numeric_limits<double>::max(), 2.0, -0.5};
  static const double kNonFinite[] = {std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN(), -0.0, 1.0, 3.0};
  std::uniform_int_distribution<int> percent(0, 99), small(-4, 4);
  std::uniform_real_distribution<double> real(-1.0, 1.0);
  const int p = percent(rng);
  switch (mix) {
    case Mix::SmallIntegers:
      // small(rng) yields 0 once in nine draws, so zeros make up about 40 + 60 / 9, or 47 percent.
      return p < 40 ? 0.0 : small(rng);
    case Mix::Dense:
      return real(rng);
    case Mix::Extreme:
      if (p < 20) return 0.0;
      if (p < 45) return kExtremes[percent(rng) % std::size(kExtremes)] * (percent(rng) < 50 ? 1 : -1);
      return small(rng);
    case Mix::NonFinite:
      if (p < 30) return 0.0;
      // Taken in 8 percent of the draws, and half of the list is finite, so about 4 percent of the
      // parts are infinite or NaN.
      if (p < 38) return kNonFinite[percent(rng) % std::size(kNonFinite)];
      return small(rng);
  }
  return 0.0;
}

// IEEE 754 leaves the sign of a NaN result open (the compiler may order the
// operands of a sum either way), and printf shows it as "-nan" or "nan".
std::string WithoutNanSigns(std::string text) {
  // After the erase, at points to the "n" of "nan", so the search can go on from there without
  // missing a match.
  for (std::size_t at = text.find("-nan"); at != std::string::npos; at = text.find("-nan", at)) {
    text.erase(at, 1);
  }
  return text;
}

TEST(SolveSystem, AgreesWithStepByStepElimination) {
  std::mt19937_64 rng(2024);
  std::uniform_int_distribution<int> size(1, 12), percent(0, 99);
  int solvable = 0, unsolvable = 0;
  for (int trial = 0; trial < 1500; ++trial) {
    const Mix mix = static_cast<Mix>(trial % 4);
    // Trials 0 to 3 of each hundred are large, and four trials in a row cover the four mixes.
    // Sizes run from 60 to 100: trial 100 gives 60 + 100 % 41 = 78.
    const int n = trial % 100 < 4 ? 60 + trial % 41 : size(rng);  // some large, in every mix
    System system(n, std::vector<Complex>(n + 1));
    for (auto& row : system) {
      for (auto& z : row) z = C(Draw(rng, mix), Draw(rng, mix));
    }
    // Some repeated or opposite equations, to make rows cancel.
    for (int e = 1; e < n; ++e) {
      // One draw decides between the cases, so at most one applies: 10 percent copies, 5 percent
      // opposites, 5 percent zero rows. The row before may itself be a copy, which can make runs
      // of equal equations.
      const int p = percent(rng);
      if (p < 10) system[e] = system[e - 1];
      if (p >= 10 && p < 15) {
        for (int t = 0; t <= n; ++t) system[e][t] = 0.0 - system[e - 1][t];
      }
      if (p >= 15 && p < 20) system[e].assign(n + 1, Complex{});
    }

    SCOPED_TRACE(testing::Message() << "trial " << trial << " n " << n);
    auto fast = solver_test::NewStore();
    auto plain = solver_test::NewStore();
    solver_test::Enter(*fast, system);
    solver_test::Enter(*plain, system);
    SolveSystem(*fast, n);
    ReferenceSolveSystem(*plain, n);
    ASSERT_EQ(fast->augmentedRank, plain->augmentedRank);
    ASSERT_EQ(fast->coefficientRank, plain->coefficientRank);
    // Compared before Show, while the solution columns are still filled. Equal text alone could
    // hide differences in digits that are not printed.
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j <= n; ++j) {
        ASSERT_TRUE(solver_test::Same(fast->matrixA[i][j], plain->matrixA[i][j])) << i << "," << j;
        ASSERT_TRUE(solver_test::Same(fast->solution[i][j], plain->solution[i][j])) << i << "," << j;
      }
    }
    const Outcome a = solver_test::Show(*fast, n);
    const Outcome b = solver_test::Show(*plain, n);
    ASSERT_EQ(WithoutNanSigns(a.box), WithoutNanSigns(b.box));
    (a.augmentedRank > a.coefficientRank ? unsolvable : solvable) += 1;
  }
  // Guards against a run in which nearly all systems end the same way and one of the two outcomes
  // goes almost untested.
  EXPECT_GT(solvable, 100);
  EXPECT_GT(unsolvable, 50);
}

TEST(SolveSystem, OutOfRangeSizeChangesNothing) {
  auto store = solver_test::NewStore();
  store->augmentedRank = 7;
  store->matrixA[0][0].set(2.0, 0.0);
  // 101 is the first size above the limit of 100. The rank 7 and the 2.0 set above must survive,
  // so the size has to be rejected before anything is reset.
  for (int n : {0, -5, 101, 1000}) SolveSystem(*store, n);
  EXPECT_EQ(store->augmentedRank, 7);
  EXPECT_EQ(store->matrixA[0][0].re, 2.0);
}

}  // namespace
