// The solver against exact Gaussian-integer arithmetic.
//
// Every test of the elimination against zero is exact, so a rounding
// leftover rightly decides the outcome, and random systems in general do not
// agree with exact arithmetic. The systems here are built as A = L * U with
// L unit lower-triangular, U upper-triangular with pivots +-1 or +-i and some
// zero rows, all entries small Gaussian integers; their rank is the number of
// non-zero rows of U and their consistency is read off L^-1 b. A system
// counts only when the solve raised no inexact flag: then every double
// operation was exact and the answer must agree with exact arithmetic.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <random>

#include "solver_test_support.h"

namespace {

__extension__ typedef __int128 Wide;  // products of scaled values need > 64 bits

struct Gauss {
  Wide re = 0;
  Wide im = 0;
};

Gauss operator+(Gauss a, Gauss b) { return {a.re + b.re, a.im + b.im}; }
Gauss operator-(Gauss a, Gauss b) { return {a.re - b.re, a.im - b.im}; }
Gauss operator*(Gauss a, Gauss b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
bool IsZero(Gauss a) { return a.re == 0 && a.im == 0; }

using Matrix = std::vector<std::vector<Gauss>>;
using Vector = std::vector<Gauss>;

Vector Multiply(const Matrix& m, const Vector& v) {
  Vector out(m.size());
  for (std::size_t i = 0; i < m.size(); ++i) {
    for (std::size_t j = 0; j < v.size(); ++j) out[i] = out[i] + m[i][j] * v[j];
  }
  return out;
}

// A double that an exact run produced, as an integer scaled by 2^kScale.
constexpr int kScale = 24;
bool ToScaled(double x, Wide& out) {
  const double scaled = std::ldexp(x, kScale);
  if (!(std::fabs(scaled) < 0x1p62) || scaled != std::trunc(scaled)) return false;
  out = static_cast<Wide>(static_cast<long long>(scaled));
  return true;
}

struct Instance {
  Matrix a;
  Vector b;
  int rank = 0;
  bool consistent = true;
};

Instance Generate(std::mt19937_64& rng, int n) {
  std::uniform_int_distribution<int> small(-2, 2), percent(0, 99), unit(0, 3);
  auto gauss = [&](int zeroPercent) {
    if (percent(rng) < zeroPercent) return Gauss{};
    return Gauss{small(rng), percent(rng) < 40 ? 0 : small(rng)};
  };
  const Gauss units[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

  Matrix l(n, Vector(n)), u(n, Vector(n));
  std::vector<bool> zeroRow(n);
  Instance instance;
  for (int i = 0; i < n; ++i) {
    l[i][i] = {1, 0};
    for (int k = 0; k < i; ++k) l[i][k] = gauss(40);
    zeroRow[i] = percent(rng) < 30;
    if (zeroRow[i]) continue;
    ++instance.rank;
    u[i][i] = units[unit(rng)];
    for (int j = i + 1; j < n; ++j) u[i][j] = gauss(40);
  }
  instance.a.assign(n, Vector(n));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      for (int k = 0; k < n; ++k) instance.a[i][j] = instance.a[i][j] + l[i][k] * u[k][j];
    }
  }

  Vector x(n);
  for (auto& v : x) v = gauss(30);
  instance.b = Multiply(instance.a, x);
  if (percent(rng) < 40) {
    // A multiple of L e_z for a zero row z of U leaves the column space.
    for (int z = 0; z < n; ++z) {
      if (!zeroRow[z] || percent(rng) < 50) continue;
      const Gauss c = gauss(0);
      for (int i = 0; i < n; ++i) instance.b[i] = instance.b[i] + l[i][z] * c;
    }
  }

  // y = L^-1 b; U x = y is solvable exactly when y vanishes on the zero rows.
  Vector y = instance.b;
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < i; ++k) y[i] = y[i] - l[i][k] * y[k];
  }
  for (int i = 0; i < n; ++i) {
    if (zeroRow[i] && !IsZero(y[i])) instance.consistent = false;
  }
  return instance;
}

solver_test::System ToSystem(const Instance& instance) {
  const int n = static_cast<int>(instance.a.size());
  solver_test::System system(n, std::vector<Complex>(n + 1));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      system[i][j] = {static_cast<double>(instance.a[i][j].re), static_cast<double>(instance.a[i][j].im)};
    }
    system[i][n] = {static_cast<double>(instance.b[i].re), static_cast<double>(instance.b[i].im)};
  }
  return system;
}

TEST(ExactCheck, SolverAgreesWithGaussianIntegerArithmetic) {
  std::mt19937_64 rng(99);
  std::uniform_int_distribution<int> size(1, 8);
  auto store = solver_test::NewStore();
  int exact = 0, deficient = 0, inconsistent = 0, trials = 0;

  for (; trials < 3000; ++trials) {
    const int n = size(rng);
    const Instance instance = Generate(rng, n);
    solver_test::Enter(*store, ToSystem(instance));
    std::feclearexcept(FE_ALL_EXCEPT);
    SolveSystem(*store, n);
    const bool stayedExact = !std::fetestexcept(FE_INEXACT | FE_OVERFLOW | FE_UNDERFLOW);
    if (!stayedExact) {
      BuildSolutionLines(*store, n);  // restore the store for the next system
      continue;
    }
    ++exact;
    SCOPED_TRACE(testing::Message() << "trial " << trials << " n " << n);

    const bool solvable = store->augmentedRank <= store->coefficientRank;
    ASSERT_EQ(solvable, instance.consistent);
    if (!solvable) {
      ++inconsistent;
      BuildSolutionLines(*store, n);
      continue;
    }
    ASSERT_EQ(n - store->augmentedRank, n - instance.rank);
    if (instance.rank < n) ++deficient;

    // Scale the equations so that scaled solution vectors stay integers.
    const Gauss scale{Wide(1) << kScale, 0};
    for (int k = 0; k <= n - store->augmentedRank; ++k) {
      Vector v(n);
      bool nonZero = false;
      for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(ToScaled(store->solution[i][k].re, v[i].re)) << i << "," << k;
        ASSERT_TRUE(ToScaled(store->solution[i][k].im, v[i].im)) << i << "," << k;
        nonZero = nonZero || !IsZero(v[i]);
      }
      const Vector av = Multiply(instance.a, v);
      for (int i = 0; i < n; ++i) {
        const Gauss want = k == 0 ? instance.b[i] * scale : Gauss{};
        ASSERT_TRUE(av[i].re == want.re && av[i].im == want.im) << "equation " << i << " vector " << k;
      }
      if (k > 0) {
        ASSERT_TRUE(nonZero) << "direction " << k;
      }
    }
    BuildSolutionLines(*store, n);
  }
  // The check means something only if most systems stayed exact and all
  // kinds of outcome occurred.
  EXPECT_GT(exact, trials / 2);
  EXPECT_GT(deficient, 200);
  EXPECT_GT(inconsistent, 200);
  std::printf("exact systems: %d of %d (%d rank-deficient, %d inconsistent)\n", exact, trials,
              deficient, inconsistent);
}

}  // namespace
