// The exact reduction on random systems, checked without trusting it: its
// fraction copy is read back and plugged into the exact system; unique
// solutions are compared with a plain Gauss-Jordan over fractions; every
// shown double is the nearest one to its exact value.

#include "random_systems.h"

#include <gtest/gtest.h>

#include <cmath>

#include "exact_test_support.h"
#include "fraction_reader.h"
#include "plug_back.h"

namespace {

using exact_systems::ExactSystem;
using exact_test::C;
using fraction_reader::GaussQ;
using fraction_reader::Line;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The entry is an integer over 10^decimals. Dividing puts each part in lowest terms: 1250 with
// four decimals becomes 1/8. Column j = n gives the constant of equation i, and zero decimals
// divide by 10^0 = 1.
GaussQ Entry(const ExactSystem& s, int i, int j) {
  GaussQ v;
  fmpq_set_si(v.re, s.rows[i][j][0], 1);
  fmpq_set_si(v.im, s.rows[i][j][1], 1);
  fmpz_t scale;
  fmpz_init(scale);
  fmpz_set_ui(scale, 10);
  fmpz_pow_ui(scale, scale, static_cast<ulong>(s.decimals));
  fmpq_div_fmpz(v.re, v.re, scale);
  fmpq_div_fmpz(v.im, v.im, scale);
  fmpz_clear(scale);
  return v;
}

// sum += a * b
void AddProduct(GaussQ& sum, const GaussQ& a, const GaussQ& b) {
  // The real part of the sum is written before both factors are read for the last time, so the sum
  // must not be the same object as either factor. The callers pass a fresh value, or an entry of
  // another row with a copied factor.
  fmpq_t t;
  fmpq_init(t);
  fmpq_mul(t, a.re, b.re);
  fmpq_add(sum.re, sum.re, t);
  fmpq_mul(t, a.im, b.im);
  fmpq_sub(sum.re, sum.re, t);
  fmpq_mul(t, a.re, b.im);
  fmpq_add(sum.im, sum.im, t);
  fmpq_mul(t, a.im, b.re);
  fmpq_add(sum.im, sum.im, t);
  fmpq_clear(t);
}

// Comparing the text with an empty string, rather than testing a flag, makes a failure print which
// equation and which parameter did not vanish.
void ExpectSolves(const ExactSystem& s, const std::vector<Line>& lines, int parameters) {
  EXPECT_EQ(plug_back::Fault(s, lines, parameters), "");
}

// True when d is a double nearest to v.
bool IsNearest(double d, const fmpq_t v) {
  // Sets out to |x - v| without rounding, or returns false for an infinite or NaN x, which has no
  // distance.
  auto distance = [&](double x, fmpq_t out) {
    if (!std::isfinite(x)) return false;
    int exponent = 0;
    const double mantissa = std::frexp(x, &exponent);
    // The mantissa is zero or of magnitude from 0.5 to below 1, so times 2^53 it is an integer
    // that fits a slong. For x = 0.75 that is 0.75 * 2^53, and with exponent 0 the division by
    // 2^53 below restores 3/4.
    fmpq_set_si(out, static_cast<slong>(std::ldexp(mantissa, 53)), 1);
    // The shift counts are unsigned, so the sign of exponent - 53 picks between multiplying and
    // dividing.
    if (exponent >= 53) {
      fmpq_mul_2exp(out, out, static_cast<ulong>(exponent - 53));
    } else {
      fmpq_div_2exp(out, out, static_cast<ulong>(53 - exponent));
    }
    fmpq_sub(out, out, v);
    fmpq_abs(out, out);
    return true;
  };
  fmpq_t mine, other;
  fmpq_init(mine);
  fmpq_init(other);
  bool nearest = distance(d, mine);
  // Only a strictly closer neighbour refutes d, so at an exact tie either double passes. Beyond
  // the largest finite double the neighbour is infinite, its distance is refused and it is
  // skipped.
  for (double neighbour : {std::nextafter(d, -INFINITY), std::nextafter(d, INFINITY)}) {
    if (nearest && distance(neighbour, other) && fmpq_cmp(other, mine) < 0) nearest = false;
  }
  fmpq_clear(mine);
  fmpq_clear(other);
  return nearest;
}

// Column k of row q holds the coefficient of parameter k in unknown q, with the constant part in
// column 0. A term absent from the copy counts as zero, and then only a zero may be shown, since
// any other double has a neighbour closer to it.
void ExpectNearest(const Grid<Complex, kStoreSize, kStoreSize>& shown,
                   const std::vector<Line>& lines, int parameters) {
  for (std::size_t q = 0; q < lines.size(); ++q) {
    for (int k = 0; k <= parameters; ++k) {
      const auto found = lines[q].find(k);
      const GaussQ value = found == lines[q].end() ? GaussQ() : found->second;
      ASSERT_TRUE(IsNearest(shown[q][k].re, value.re)) << q << "," << k;
      ASSERT_TRUE(IsNearest(shown[q][k].im, value.im)) << q << "," << k;
    }
  }
}

// What one solve leaves behind, taken out of the store so that it outlives it. A null grid marks a
// solve that gave no answer, so callers test it before using it.
struct Solved {
  int augmentedRank;
  int coefficientRank;
  std::string fractions;
  std::string sympy;
  std::unique_ptr<Grid<Complex, kStoreSize, kStoreSize>> shown;
};

// EXPECT with an early return stands in for ASSERT, which cannot be used in a function that
// returns a value. The ranks and the solution are read from the store after the solve.
Solved SolveExactly(const ExactSystem& s) {
  auto store = solver_test::NewStore();
  solver_test::Enter(*store, s.Doubles());
  auto exact = SolveSystemExactly(*store, s.n);
  EXPECT_TRUE(exact);
  if (!exact) return {};
  return {store->augmentedRank, store->coefficientRank, exact->FractionText(), exact->SymPyText(),
          std::make_unique<Grid<Complex, kStoreSize, kStoreSize>>(store->solution)};
}

// Takes a consistent system of known rank: both ranks must equal it, which leaves n - rank free
// parameters. For n = 5 and rank 3 the copy may use t[1] and t[2] only.
void ExpectGeneralSolution(const ExactSystem& s, int rank) {
  const Solved solved = SolveExactly(s);
  ASSERT_TRUE(solved.shown);
  EXPECT_EQ(solved.augmentedRank, rank);
  EXPECT_EQ(solved.coefficientRank, rank);
  const auto lines = fraction_reader::ReadCopy(solved.fractions);
  ASSERT_TRUE(lines) << solved.fractions;
  ExpectSolves(s, *lines, s.n - rank);
  ExpectNearest(*solved.shown, *lines, s.n - rank);
  // The SymPy copy reads back to the same exact answer.
  const auto sympy = fraction_reader::ReadSymPyCopy(solved.sympy);
  ASSERT_TRUE(sympy) << solved.sympy;
  EXPECT_TRUE(*sympy == *lines);
}

TEST(RandomSystems, RankDeficientOnesHaveNMinusRankParametersAndSolveExactly) {
  const struct {
    int n, rank;
  } sizes[] = {{2, 1}, {3, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 5}, {8, 4}, {12, 6}, {20, 10}, {40, 20}};
  std::mt19937_64 rng(20261220);
  for (const auto& size : sizes) {
    for (int seed = 0; seed < 3; ++seed) {
      SCOPED_TRACE(testing::Message() << "n " << size.n << ", rank " << size.rank << ", " << seed);
      ExpectGeneralSolution(exact_systems::Dependent(size.n, size.rank, true, rng), size.rank);

      // One combined row has its constant raised by 10^4 over 10^4, that is by 1. The coefficients
      // still have the given rank, but the constants column no longer depends on them, so the
      // augmented rank is one higher.
      const Solved inconsistent =
          SolveExactly(exact_systems::Dependent(size.n, size.rank, false, rng));
      EXPECT_EQ(inconsistent.augmentedRank, size.rank + 1);
      EXPECT_EQ(inconsistent.coefficientRank, size.rank);
      EXPECT_EQ(inconsistent.fractions, "解なし");
    }
  }
}

TEST(RandomSystems, AHundredUnknownsOfHalfRank) {
  std::mt19937_64 rng(7);
  // Rank 50 leaves 50 parameters for the hundred unknowns; under AddressSanitizer rank 90 leaves
  // 10, so there are far fewer terms to read back and check.
  const int rank = kSanitized ? 90 : 50;
  ExpectGeneralSolution(exact_systems::Dependent(100, rank, true, rng), rank);
}

// --- Unique solutions against Gauss-Jordan over fractions ---------------------

std::vector<GaussQ> GaussJordan(const ExactSystem& s) {
  // Turns the coefficient columns into the identity, after which the last column is the solution.
  // The arithmetic is exact, so any nonzero pivot will do and none is chosen for size.
  const int n = s.n;
  std::vector<std::vector<GaussQ>> m(n, std::vector<GaussQ>(n + 1));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= n; ++j) m[i][j] = Entry(s, i, j);
  }
  fmpq_t norm, t;
  fmpq_init(norm);
  fmpq_init(t);
  for (int c = 0; c < n; ++c) {
    int p = c;
    while (m[p][c].IsZero()) ++p;  // full rank: some row has it
    std::swap(m[p], m[c]);
    // 1 / (a + bi) = (a - bi) / (a^2 + b^2)
    GaussQ inverse;
    fmpq_mul(norm, m[c][c].re, m[c][c].re);
    fmpq_mul(t, m[c][c].im, m[c][c].im);
    fmpq_add(norm, norm, t);
    // A pivot of 3 + 4i has norm 25 and the inverse 3/25 - 4/25 i.
    fmpq_div(inverse.re, m[c][c].re, norm);
    fmpq_div(inverse.im, m[c][c].im, norm);
    fmpq_neg(inverse.im, inverse.im);
    for (int j = 0; j <= n; ++j) {
      GaussQ scaled;
      AddProduct(scaled, m[c][j], inverse);
      m[c][j] = scaled;
    }
    // Rows above the pivot are cleared as well as those below, so no back substitution is needed.
    for (int i = 0; i < n; ++i) {
      if (i == c || m[i][c].IsZero()) continue;
      // This must be a copy: the entry it comes from becomes zero at j = c, while later columns
      // still need the factor.
      GaussQ factor = m[i][c];
      fmpq_neg(factor.re, factor.re);
      fmpq_neg(factor.im, factor.im);
      for (int j = 0; j <= n; ++j) AddProduct(m[i][j], factor, m[c][j]);
    }
  }
  fmpq_clear(norm);
  fmpq_clear(t);
  std::vector<GaussQ> x;
  for (int i = 0; i < n; ++i) x.push_back(m[i][n]);
  return x;
}

TEST(RandomSystems, UniqueSolutionsAgreeWithGaussJordanOverFractions) {
  std::mt19937_64 rng(99);
  for (int n = 1; n <= 8; ++n) {
    for (int kind = 0; kind < 2; ++kind) {
      SCOPED_TRACE(testing::Message() << "n " << n << (kind == 0 ? " decimals" : " integers"));
      const ExactSystem s =
          kind == 0 ? exact_systems::DenseDecimals(n, rng) : exact_systems::DenseIntegers(n, rng);
      const Solved solved = SolveExactly(s);
      ASSERT_TRUE(solved.shown);
      ASSERT_EQ(solved.augmentedRank, n);
      const auto lines = fraction_reader::ReadCopy(solved.fractions);
      ASSERT_TRUE(lines) << solved.fractions;
      const std::vector<GaussQ> expected = GaussJordan(s);
      for (int q = 0; q < n; ++q) {
        const auto found = (*lines)[q].find(0);
        const GaussQ got = found == (*lines)[q].end() ? GaussQ() : found->second;
        EXPECT_TRUE(got == expected[q]) << "x[" << q + 1 << "]";
        // A zero unknown must have no term at all, and a nonzero one just its constant: a unique
        // solution has no parameters.
        EXPECT_EQ((*lines)[q].size(), got.IsZero() ? 0u : 1u);
      }
      ExpectNearest(*solved.shown, *lines, 0);
    }
  }
}

// --- Ill-conditioned and extreme entries ------------------------------------

// Hilbert entries 1 / (i + j + 1) cut to 8 decimals, the constants made for
// the answer 1 + i in every unknown; condition far above 1e12.
TEST(RandomSystems, AnIllConditionedSystemShowsItsExactAnswer) {
  const int n = 12;
  ExactSystem s{n, 8, {}};
  s.rows.assign(n, std::vector<std::array<long long, 2>>(n + 1));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      // With i + j + 1 = 3 the entry is 33333333 over 10^8. Each rounded entry is added to both
      // parts of the constant, so 1 + i solves the rounded system exactly.
      s.rows[i][j] = {std::llround(1e8 / (i + j + 1)), 0};
      s.rows[i][n][0] += s.rows[i][j][0];
      s.rows[i][n][1] += s.rows[i][j][0];
    }
  }
  auto store = solver_test::NewStore();
  const exact_test::ExactOutcome outcome = exact_test::SolveExactly(*store, s.Doubles());
  std::string expected;
  for (int k = 1; k <= n; ++k) expected += "x[" + std::to_string(k) + "] = 1+i\r\n";
  EXPECT_EQ(outcome.box, expected);
}

TEST(RandomSystems, HugeBesideTinyEntriesAreReducedExactly) {
  // 1e300 x[1] + 1e-300 x[2] = 1, x[1] + x[2] = 2: numbers of some 600 digits.
  auto store = solver_test::NewStore();
  // Exactly, x[1] = (10^300 - 2) / (10^600 - 1), and x[2] = 2 - x[1] differs from 2 by about
  // 1e-300, far less than a double near 2 can show.
  const exact_test::ExactOutcome outcome =
      exact_test::SolveExactly(*store, {{C(1e300), C(1e-300), C(1)}, {C(1), C(1), C(2)}});
  ASSERT_TRUE(outcome.exact);
  EXPECT_EQ(outcome.augmentedRank, 2);
  EXPECT_EQ(outcome.box, "x[1] = 1.000000e-300\r\nx[2] = 2\r\n");
  const auto lines = fraction_reader::ReadCopy(outcome.exact->FractionText());
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->size(), 2u);
}

}  // namespace
