// Systems of tenths as doubles write them (3 * 0.1 is 0.30000000000000004),
// with rows copied, negated and multiplied: the rank-deficient ones once
// kept the reconstruction widening its common denominator by a denominator
// it already held, for ever.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "checked_solve.h"

namespace {

using exact_test::C;
using exact_test::System;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kTrials = 1500;
#else
constexpr int kTrials = 6000;
#endif

// Parts below 10 with at most 18 decimals: tenths, their products and multiples.
constexpr int kDecimals = 18;

TEST(TenthsFamily, ANegatedEquationLeavesOneParameter) {
  const double a = 0.30000000000000004, b = 0.6000000000000001;
  const System system = {
      {C(-0.2), C(-0.1), C(-0.1), C(0), C(a), C(-a), C(a)},
      {C(0.2), C(-a), C(0), C(a), C(0), C(0.2), C(0)},
      {C(-a), C(0.1), C(-0.1), C(a), C(0.1), C(0.1), C(0.2)},
      {C(a), C(-0.1), C(0.1), C(-a), C(-0.1), C(-0.1), C(-0.2)},
      {C(0.4), C(-b), C(0), C(b), C(0), C(0.4), C(0)},
      {C(-0.1), C(0.2), C(0.1), C(0.1), C(-0.1), C(-0.2), C(-0.2)},
  };
  auto store = solver_test::NewStore();
  const exact_test::ExactOutcome outcome = exact_test::SolveExactly(*store, system);
  ASSERT_TRUE(outcome.exact);
  EXPECT_EQ(outcome.coefficientRank, 5);
  EXPECT_EQ(outcome.augmentedRank, 5);
  EXPECT_EQ(outcome.exact->FractionText(),
            "x[1] = -t[1]\n"
            "x[2] = -(7500000000000001/17500000000000001)t[1]\n"
            "x[3] = -7500000000000001/5000000000000001"
            "+(325000000000000087500000000000005/87500000000000022500000000000001)t[1]\n"
            "x[4] = -(7500000000000001/17500000000000001)t[1]\n"
            "x[5] = 2500000000000001/5000000000000001"
            "+(125000000000000027500000000000001/87500000000000022500000000000001)t[1]\n"
            "x[6] = t[1]\n");
}

// n <= 8 equations, some of k/10 parts (k = -9 .. 9, as k * 0.1 gives
// them), the others copies, negations or multiples of those, now and
// then with a constant moved by 0.1; the equations shuffled.
System TenthsSystem(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> size(1, 8), tenths(-9, 9), percent(0, 99);
  const int n = size(rng);
  const auto part = [&](int zeroPercent) { return percent(rng) < zeroPercent ? 0.0 : tenths(rng) * 0.1; };
  const int independent = std::uniform_int_distribution<int>(1, n)(rng);
  System system;
  for (int i = 0; i < independent; ++i) {
    auto& row = system.emplace_back();
    for (int j = 0; j <= n; ++j) row.push_back({part(20), part(60)});
  }
  const double factors[] = {1, -1, 2, -2, 3, 0.1, 0.3, -0.7};
  while (static_cast<int>(system.size()) < n) {
    auto row = system[std::uniform_int_distribution<int>(0, independent - 1)(rng)];
    const double factor = factors[percent(rng) % std::size(factors)];
    for (Complex& z : row) z = {z.re * factor, z.im * factor};
    if (percent(rng) < 15) row[n].re += 0.1;
    system.push_back(row);
  }
  std::shuffle(system.begin(), system.end(), rng);
  return system;
}

TEST(TenthsFamily, RandomSystemsSolvePluggedBack) {
  std::mt19937_64 rng(20261220);
  int deficient = 0, inconsistent = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    const System system = TenthsSystem(rng);
    const int n = static_cast<int>(system.size());
    const auto exact = exact_systems::FromTyped(system, kDecimals);
    ASSERT_TRUE(exact) << "trial " << trial;
    const int rank = plug_back::Rank(*exact, n);
    deficient += rank < n;
    inconsistent += plug_back::Rank(*exact, n + 1) > rank;
    ASSERT_EQ(exact_test::CheckedSolveFault(system, kDecimals), "") << "trial " << trial;
  }
  EXPECT_GT(deficient, kTrials / 3);
  EXPECT_GT(inconsistent, kTrials / 20);
}

}  // namespace
