// Where the floating-point elimination happens to compute exactly, it is the
// exact elimination: the exact reduction must then show the same box text,
// which fixes how the parameters t[1], t[2], ... are attached and scaled.
// The systems are A = L U with U in echelon form (pivots +-1 or +-i in
// random columns, entries small Gaussian integers and halves), rows of L
// small, the rows shuffled; some made inconsistent. A system counts only when
// the floating-point solve raised no inexact flag.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <random>

#include "exact_test_support.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kTrials = 600;
#else
constexpr int kTrials = 4000;
#endif

solver_test::System Generate(std::mt19937_64& rng, int n, bool& inconsistent) {
  std::uniform_int_distribution<int> small(-2, 2), percent(0, 99);
  const auto entry = [&](int zeroPercent) {
    if (percent(rng) < zeroPercent) return Complex{};
    Complex z{double(small(rng)), percent(rng) < 40 ? 0.0 : double(small(rng))};
    if (percent(rng) < 15) z = {z.re / 2, z.im / 2};
    return z;
  };
  const Complex units[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

  const int rank = std::uniform_int_distribution<int>(0, n)(rng);
  std::vector<int> pivots(n);
  for (int j = 0; j < n; ++j) pivots[j] = j;
  std::shuffle(pivots.begin(), pivots.end(), rng);
  pivots.resize(rank);
  std::sort(pivots.begin(), pivots.end());

  // Echelon rows, one more with a lone constant when inconsistent.
  inconsistent = rank < n && percent(rng) < 30;
  const int rows = rank + (inconsistent ? 1 : 0);
  std::vector<std::vector<Complex>> u(rows, std::vector<Complex>(n + 1));
  for (int i = 0; i < rank; ++i) {
    u[i][pivots[i]] = units[percent(rng) % 4];
    for (int j = pivots[i] + 1; j <= n; ++j) u[i][j] = entry(40);
  }
  if (inconsistent) u[rank][n] = units[percent(rng) % 4];

  solver_test::System system(n, std::vector<Complex>(n + 1));
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < rows && k <= i; ++k) {
      const Complex l = k == i ? Complex{1, 0} : entry(50);
      for (int j = 0; j <= n; ++j) system[i][j] = system[i][j] + l * u[k][j];
    }
  }
  if (percent(rng) < 50) std::shuffle(system.begin(), system.end(), rng);
  return system;
}

TEST(FloatAgreement, ExactlyComputedFloatingPointSolvesGiveTheSameTexts) {
  std::mt19937_64 rng(20261220);
  std::uniform_int_distribution<int> size(2, 12);
  int compared = 0, deficient = 0, inconsistentCount = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    const int n = size(rng);
    bool inconsistent = false;
    const solver_test::System system = Generate(rng, n, inconsistent);

    auto floating = solver_test::NewStore();
    solver_test::Enter(*floating, system);
    std::feclearexcept(FE_ALL_EXCEPT);
    SolveSystem(*floating, n);
    const bool stayedExact = !std::fetestexcept(FE_ALL_EXCEPT);
    const solver_test::Outcome expected = solver_test::Show(*floating, n);
    if (!stayedExact) continue;

    ++compared;
    if (inconsistent) {
      ++inconsistentCount;
    } else if (expected.augmentedRank < n) {
      ++deficient;
    }
    SCOPED_TRACE(testing::Message() << "trial " << trial << ", n " << n);
    auto store = solver_test::NewStore();
    const exact_test::ExactOutcome outcome = exact_test::SolveExactly(*store, system);
    ASSERT_TRUE(outcome.exact);
    EXPECT_EQ(outcome.augmentedRank, expected.augmentedRank);
    EXPECT_EQ(outcome.coefficientRank, expected.coefficientRank);
    ASSERT_EQ(outcome.box, expected.box);
  }
  // Most systems stay exact; each kind of outcome must be well represented.
  EXPECT_GT(compared, kTrials / 2);
  EXPECT_GT(deficient, kTrials / 5);
  EXPECT_GT(inconsistentCount, kTrials / 10);
}

}  // namespace
