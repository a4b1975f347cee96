#include "exact/exact_reduction.h"

#include <flint/ulong_extras.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "exact/column_powers.h"
#include "exact/exact_solution_data.h"
#include "exact/gaussian_system.h"
#include "exact/nearest_double.h"

namespace {

// The attempt-th prime above 2^62 with p = 1 mod 4, and a square root of -1.
struct Prime {
  mp_limb_t p;
  mp_limb_t sqrtMinusOne;
};

Prime PrimeForAttempt(int attempt) {
  mp_limb_t p = (mp_limb_t{1} << 62) + (static_cast<mp_limb_t>(attempt) << 40);
  do {
    p = n_nextprime(p, 1);
  } while ((p & 3) != 1);
  return {p, n_sqrtmod(p - 1, p)};
}

// The pivot columns of the reduced form modulo p, and as many independent
// equations. A rank modulo p is never above the true rank; the exact proof
// that follows decides whether this prime told the truth.
struct RankProfile {
  std::vector<int> pivots;  // coefficient columns
  bool constantPivot = false;
  std::vector<int> rows;
  // B modulo p in the first embedding, rows and columns in the order above,
  // as L (unit, below the diagonal) and U.
  std::optional<NmodMat> firstLu;
};

std::vector<int> PivotColumns(NmodMat& m) {
  nmod_mat_rref(m.get());
  std::vector<int> pivots;
  for (slong i = 0, j = 0; i < m.get()->r; ++i) {
    while (j < m.get()->c && m.at(i, j) == 0) ++j;
    if (j == m.get()->c) break;
    pivots.push_back(static_cast<int>(j));
  }
  return pivots;
}

RankProfile ProfileModulo(const GaussianSystem& system, int n, const Prime& prime) {
  nmod_t mod;
  nmod_init(&mod, prime.p);
  NmodMat re(n, n + 1, prime.p), im(n, n + 1, prime.p), image(n, n + 1, prime.p);
  fmpz_mat_get_nmod_mat(re.get(), system.re.get());
  fmpz_mat_get_nmod_mat(im.get(), system.im.get());
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= n; ++j) {
      image.at(i, j) = nmod_add(re.at(i, j), nmod_mul(im.at(i, j), prime.sqrtMinusOne, mod), mod);
    }
  }
  NmodMat reduced(image);
  RankProfile profile;
  profile.pivots = PivotColumns(reduced);
  if (!profile.pivots.empty() && profile.pivots.back() == n) {
    profile.constantPivot = true;
    profile.pivots.pop_back();
  }
  // The pivot columns are independent: an LU decomposition of them picks as
  // many independent equations, and its top is the LU of B.
  const int r = static_cast<int>(profile.pivots.size());
  NmodMat columns(n, r, prime.p);
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < r; ++k) columns.at(i, k) = image.at(i, profile.pivots[k]);
  }
  std::vector<slong> order(static_cast<std::size_t>(n));
  if (nmod_mat_lu(order.data(), columns.get(), 0) == r) {
    profile.rows.assign(order.begin(), order.begin() + r);
    NmodMat& lu = profile.firstLu.emplace(r, r, prime.p);
    for (int i = 0; i < r; ++i) {
      for (int k = 0; k < r; ++k) lu.at(i, k) = columns.at(i, k);
    }
  }
  return profile;
}

// The free unknowns in the order of their parameters t[1], t[2], ...: the
// column exchanges of the elimination's column reduction bring pivot k to
// column k, and the free columns follow in the order the exchanges leave.
std::vector<int> FreeOrder(const std::vector<int>& pivots, int n) {
  std::vector<int> position(n);
  std::iota(position.begin(), position.end(), 0);
  for (int k = 0; k < static_cast<int>(pivots.size()); ++k) {
    if (pivots[k] != k) std::swap(position[k], position[pivots[k]]);
  }
  return {position.begin() + static_cast<long>(pivots.size()), position.end()};
}

// re + im i += (ar + ai i)(br + bi i)
void AddProduct(fmpz_t re, fmpz_t im, const fmpz_t ar, const fmpz_t ai, const fmpz_t br,
                const fmpz_t bi) {
  fmpz_addmul(re, ar, br);
  fmpz_submul(re, ai, bi);
  fmpz_addmul(im, ar, bi);
  fmpz_addmul(im, ai, br);
}

class Reduction {
 public:
  Reduction(const GaussianSystem& system, int n, const RankProfile& profile)
      : system_(system),
        n_(n),
        profile_(profile),
        freeOrder_(FreeOrder(profile.pivots, n)),
        columns_(RightHandColumns()),
        rowBits_(EquationBits()) {}

  int Rank() const { return static_cast<int>(profile_.pivots.size()); }
  const std::vector<int>& FreeColumns() const { return freeOrder_; }
  // The columns of the system that the columns of X stand for.
  const std::vector<int>& SolutionColumns() const { return columns_; }

  // B: the independent equations on the pivot columns; C: the same
  // equations on the right-hand columns.
  GaussianMatrix Pivots() const { return Gather(profile_.rows, profile_.pivots); }
  GaussianMatrix RightHand() const { return Gather(profile_.rows, columns_); }

  // Every equation, with the candidate plugged in, holds exactly: A x = b
  // for the constant part, A d = 0 for each parameter direction d = e_c - X.
  // And the directions have the shape of the reduced form (no pivot right
  // of the free column takes part), or this prime's profile was wrong.
  // The equations of B hold modulo the lifting's modulus; where both sides
  // are below half of it, they hold, and only the other equations are
  // multiplied out.
  Verdict Check(const LiftedSolution& candidate, const WorkControl& work) const {
    const int r = Rank();
    const int firstDirection = profile_.constantPivot ? 0 : 1;
    for (int j = firstDirection; j < static_cast<int>(columns_.size()); ++j) {
      for (int k = 0; k < r; ++k) {
        if (profile_.pivots[k] > columns_[j] && (!fmpz_is_zero(candidate.numerators.re.at(k, j)) ||
                                                 !fmpz_is_zero(candidate.numerators.im.at(k, j)))) {
          return Verdict::kWrongPrime;
        }
      }
    }
    const slong numeratorBits = std::max(std::abs(fmpz_mat_max_bits(candidate.numerators.re.get())),
                                         std::abs(fmpz_mat_max_bits(candidate.numerators.im.get())));
    const slong denominatorBits = static_cast<slong>(fmpz_bits(candidate.denominator.get()));
    const slong termsBits = static_cast<slong>(FLINT_BIT_COUNT(static_cast<ulong>(2 * r)));
    std::vector<bool> sizeProven(n_, false);
    for (std::size_t k = 0; k < profile_.rows.size(); ++k) {
      const RowBits& row = rowBits_[k];
      const slong sideBits = std::max(row.pivots + numeratorBits + termsBits,
                                      row.rightHand + denominatorBits) + 1;
      sizeProven[profile_.rows[k]] = sideBits + 1 < static_cast<slong>(candidate.congruentBits);
    }
    Fmpz re, im;
    for (int i = 0; i < n_; ++i) {
      if (sizeProven[i]) continue;
      if (work.Cancelled()) return Verdict::kReject;
      for (int j = 0; j < static_cast<int>(columns_.size()); ++j) {
        fmpz_mul(re.get(), candidate.denominator.get(), system_.re.at(i, columns_[j]));
        fmpz_mul(im.get(), candidate.denominator.get(), system_.im.at(i, columns_[j]));
        fmpz_neg(re.get(), re.get());
        fmpz_neg(im.get(), im.get());
        for (int k = 0; k < r; ++k) {
          AddProduct(re.get(), im.get(), system_.re.at(i, profile_.pivots[k]),
                     system_.im.at(i, profile_.pivots[k]), candidate.numerators.re.at(k, j),
                     candidate.numerators.im.at(k, j));
        }
        if (fmpz_sgn(re.get()) != 0 || fmpz_sgn(im.get()) != 0) return Verdict::kReject;
      }
    }
    return Verdict::kAccept;
  }

 private:
  // The constant column first when the system may be consistent, then the
  // free columns in parameter order.
  std::vector<int> RightHandColumns() const {
    std::vector<int> columns;
    columns.reserve(freeOrder_.size() + 1);
    if (!profile_.constantPivot) columns.push_back(n_);
    for (int c : freeOrder_) columns.push_back(c);
    return columns;
  }

  // The widest part of each equation of B on the pivot columns and on the
  // right-hand columns, in bits.
  struct RowBits {
    slong pivots = 0;
    slong rightHand = 0;
  };

  std::vector<RowBits> EquationBits() const {
    std::vector<RowBits> bits;
    for (int i : profile_.rows) {
      RowBits& row = bits.emplace_back();
      for (const auto& [columns, widest] : {std::pair{&profile_.pivots, &row.pivots},
                                            std::pair{&columns_, &row.rightHand}}) {
        for (int j : *columns) {
          *widest = std::max<slong>(*widest, fmpz_bits(system_.re.at(i, j)));
          *widest = std::max<slong>(*widest, fmpz_bits(system_.im.at(i, j)));
        }
      }
    }
    return bits;
  }

  GaussianMatrix Gather(const std::vector<int>& rows, const std::vector<int>& cols) const {
    GaussianMatrix out(static_cast<slong>(rows.size()), static_cast<slong>(cols.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      for (std::size_t j = 0; j < cols.size(); ++j) {
        fmpz_set(out.re.at(i, j), system_.re.at(rows[i], cols[j]));
        fmpz_set(out.im.at(i, j), system_.im.at(rows[i], cols[j]));
      }
    }
    return out;
  }

  const GaussianSystem& system_;
  int n_;
  const RankProfile& profile_;
  std::vector<int> freeOrder_;
  std::vector<int> columns_;
  std::vector<RowBits> rowBits_;
};

Complex NearestComplex(const fmpz* re, const fmpz* im, const fmpz_t den, bool negate) {
  const double r = NearestDouble(re, den);
  const double i = NearestDouble(im, den);
  // 0 - v, not -v: a zero part stays +0, as rounding the negated fraction gives.
  return negate ? Complex{0.0 - r, 0.0 - i} : Complex{r, i};
}

SolutionValues NearestValuesOf(const ExactSolution::Data& data) {
  SolutionValues values;
  values.consistent = data.consistent;
  values.n = data.n;
  if (!data.consistent) return values;
  const int r = static_cast<int>(data.pivots.size());
  values.parameters = data.n - r;
  values.parts.resize(std::size_t(data.n) * std::size_t(values.parameters + 1));
  const fmpz* den = data.x.denominator.get();
  for (int k = 0; k < r; ++k) {
    const int q = data.pivots[k];
    values.At(q, 0) =
        NearestComplex(data.x.numerators.re.at(k, 0), data.x.numerators.im.at(k, 0), den, false);
    for (int t = 1; t <= values.parameters; ++t) {
      values.At(q, t) =
          NearestComplex(data.x.numerators.re.at(k, t), data.x.numerators.im.at(k, t), den, true);
    }
  }
  for (int t = 1; t <= values.parameters; ++t) values.At(data.freeOrder[t - 1], t).set(1.0, 0.0);
  return values;
}

void FillStore(EquationStore& store, const ExactSolution::Data& data) {
  const int n = data.n;
  const int r = static_cast<int>(data.pivots.size());
  store.coefficientRank = r;
  store.augmentedRank = data.consistent ? r : r + 1;
  if (!data.consistent) return;
  const SolutionValues& values = data.nearest;
  for (int q = 0; q < n; ++q) {
    for (int t = 0; t <= values.parameters; ++t) store.solution[q][t] = values.At(q, t);
  }
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= n; ++j) store.matrixA[i][j].set(0.0, 0.0);
  }
}

}  // namespace

std::optional<ExactSolution> SolveSystemExactly(EquationStore& store, int n,
                                                const WorkControl& work) {
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= n; ++j) {
      const Complex& z = store.matrixA[i][j];
      if (!std::isfinite(z.re) || !std::isfinite(z.im)) return std::nullopt;
    }
  }
  GaussianSystem system = ReadGaussianSystem(store, n);
  const std::vector<int> powers = TakeOutColumnPowers(system);
  for (int attempt = 0;; ++attempt) {
    if (work.Cancelled()) return std::nullopt;
    const Prime prime = PrimeForAttempt(attempt);
    const RankProfile profile = ProfileModulo(system, n, prime);
    const Reduction reduction(system, n, profile);
    const GaussianMatrix b = reduction.Pivots();
    const GaussianMatrix c = reduction.RightHand();

    std::optional<LiftedSolution> solution;
    if (b.re.rows() == 0 || c.re.cols() == 0) {
      LiftedSolution empty(b.re.rows(), c.re.cols());
      fmpz_one(empty.denominator.get());
      const Verdict verdict = reduction.Check(empty, work);
      if (verdict == Verdict::kAccept) solution.emplace(std::move(empty));
    } else {
      LiftResult lifted = DixonSolve(
          b, c, prime.p, prime.sqrtMinusOne, profile.firstLu ? &*profile.firstLu : nullptr,
          [&](const LiftedSolution& candidate) { return reduction.Check(candidate, work); },
          work);
      if (lifted.outcome == LiftOutcome::Cancelled) return std::nullopt;
      solution = std::move(lifted.solution);
    }
    if (!solution) continue;
    PutBackColumnPowers(*solution, powers, profile.pivots, reduction.SolutionColumns());

    auto data = std::make_unique<ExactSolution::Data>();
    data->n = n;
    data->consistent = !profile.constantPivot;
    data->pivots = profile.pivots;
    data->freeOrder = reduction.FreeColumns();
    data->x = std::move(*solution);
    data->nearest = NearestValuesOf(*data);
    FillStore(store, *data);
    return ExactSolution(std::move(data));
  }
}
