// The kinds of typed input the benchmark measures, at small sizes, checked
// against the exact system of what was typed: full rank, with an equation
// copied (a parameter) and copied with another constant (no solution).
// Magnitudes that follow the unknowns are taken out of the columns and put
// back into the answer.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "checked_solve.h"

namespace {

using exact_test::C;
using exact_test::System;

struct KindCase {
  const char* name;
  std::function<System(int, std::mt19937_64&)> make;
  int decimals;  // enough for every part of the kind
};

std::ostream& operator<<(std::ostream& out, const KindCase& c) { return out << c.name; }

class TypedKind : public testing::TestWithParam<KindCase> {};

TEST_P(TypedKind, SolvesPluggedBack) {
  const KindCase& kind = GetParam();
  std::mt19937_64 rng(41);
  for (int n : {1, 2, 3, 5, 8}) {
    for (int seed = 0; seed < 3; ++seed) {
      const System typed = kind.make(n, rng);
      SCOPED_TRACE(testing::Message() << "n " << n << ", seed " << seed);
      EXPECT_EQ(exact_test::CheckedSolveFault(typed, kind.decimals), "") << "as made";
      if (n < 2) continue;
      System copied = typed;
      copied[n - 1] = copied[0];
      EXPECT_EQ(exact_test::CheckedSolveFault(copied, kind.decimals), "") << "copied";
      copied[n - 1][n] = typed[1][n];
      EXPECT_EQ(exact_test::CheckedSolveFault(copied, kind.decimals), "") << "other constant";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TypedKind,
    testing::Values(
        KindCase{"SignificantDigits", exact_systems::SignificantDigits, 17},
        KindCase{"Engineering", exact_systems::Engineering, 10},
        KindCase{"Units",
                 [](int n, std::mt19937_64& rng) { return exact_systems::Units(n, 3, rng); }, 11}),
    [](const auto& info) { return std::string(info.param.name); });

// An unknown in kΩ beside one in mA, with the answer of the numbers as typed;
// the last with powers of ten past a machine word.
TEST(ColumnPowers, AreTakenOutAndPutBackIntoTheAnswer) {
  const struct {
    System system;
    const char* fractions;
  } cases[] = {
      {{{C(4700), C(0.0022), C(1)}, {C(1000), C(-0.001), C(0)}}, "x[1] = 1/6900\nx[2] = 10000/69\n"},
      {{{C(1000), C(0.002, 0.001), C(3000)}, {C(2000), C(0.004, 0.002), C(6000)}},
       "x[1] = 3+((-2-i)/1000000)t[1]\nx[2] = t[1]\n"},
      {{{C(0.001), C(5000), C(0)}, {C(0), C(0), C(0)}}, "x[1] = -5000000t[1]\nx[2] = t[1]\n"},
      {{{C(1e20), C(3e-20), C(1)}, {C(2e20), C(-1e-20), C(0)}},
       "x[1] = 1/700000000000000000000\nx[2] = 200000000000000000000/7\n"},
  };
  for (const auto& c : cases) {
    auto store = solver_test::NewStore();
    const exact_test::ExactOutcome outcome = exact_test::SolveExactly(*store, c.system);
    ASSERT_TRUE(outcome.exact);
    EXPECT_EQ(outcome.exact->FractionText(), c.fractions);
  }
}

}  // namespace
