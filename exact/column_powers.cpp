#include "exact/column_powers.h"

#include <algorithm>
#include <climits>

namespace {

// The power of ten that divides v, up to `cap`: at most that of 2, which
// is cheap to count, and of 5 only as far as that.
int TenPower(const fmpz* v, int cap) {
  int power = 0;
  if (!COEFF_IS_MPZ(*v)) {
    for (slong w = *v; power < cap && w % 10 == 0; w /= 10) ++power;
    return power;
  }
  const int twos = static_cast<int>(std::min<flint_bitcnt_t>(static_cast<flint_bitcnt_t>(cap), fmpz_val2(v)));
  if (twos == 0) return 0;
  Fmpz fives(5), rest;
  fmpz_pow_ui(fives.get(), fives.get(), static_cast<ulong>(twos));
  if (fmpz_divisible(v, fives.get())) return twos;
  const Fmpz five(5);
  return static_cast<int>(std::min<slong>(twos, fmpz_remove(rest.get(), v, five.get())));
}

// The power of ten common to the nonzero parts of (row, column) for each
// of the cells, 0 when all are zero.
template <typename Cells>
int CommonPower(const GaussianSystem& system, Cells&& cells, int count) {
  int common = INT_MAX;
  for (int k = 0; k < count && common > 0; ++k) {
    const auto [i, j] = cells(k);
    for (const FmpzMat* part : {&system.re, &system.im}) {
      const fmpz* v = part->at(i, j);
      if (!fmpz_is_zero(v)) common = TenPower(v, common);
    }
  }
  return common == INT_MAX ? 0 : common;
}

void Divide(GaussianSystem& system, int i, int j, const fmpz_t scale) {
  fmpz_divexact(system.re.at(i, j), system.re.at(i, j), scale);
  fmpz_divexact(system.im.at(i, j), system.im.at(i, j), scale);
}

void TenTo(fmpz_t out, int power) {
  fmpz_set_ui(out, 10);
  fmpz_pow_ui(out, out, static_cast<ulong>(power));
}

}  // namespace

std::vector<int> TakeOutColumnPowers(GaussianSystem& system) {
  const int n = static_cast<int>(system.re.rows());
  std::vector<int> powers(n + 1, 0);
  Fmpz scale;
  // Equations that lost their spread across the columns may hold a common
  // power again, and so may the columns after that; a few rounds settle it.
  for (int round = 0; round < 4; ++round) {
    bool changed = false;
    for (int j = 0; j <= n; ++j) {
      const int v = CommonPower(system, [j](int i) { return std::pair{i, j}; }, n);
      if (v == 0) continue;
      TenTo(scale.get(), v);
      for (int i = 0; i < n; ++i) Divide(system, i, j, scale.get());
      powers[j] += v;
      changed = true;
    }
    for (int i = 0; i < n; ++i) {
      const int v = CommonPower(system, [i](int j) { return std::pair{i, j}; }, n + 1);
      if (v == 0) continue;
      TenTo(scale.get(), v);
      for (int j = 0; j <= n; ++j) Divide(system, i, j, scale.get());
      changed = true;
    }
    if (!changed) break;
  }
  return powers;
}

void PutBackColumnPowers(LiftedSolution& x, const std::vector<int>& powers,
                         const std::vector<int>& pivots, const std::vector<int>& columns) {
  const slong rows = x.numerators.re.rows();
  const slong cols = x.numerators.re.cols();
  int lowest = 0;
  for (slong k = 0; k < rows; ++k) {
    for (slong j = 0; j < cols; ++j) lowest = std::min(lowest, powers[columns[j]] - powers[pivots[k]]);
  }
  Fmpz scale;
  if (lowest < 0) {
    TenTo(scale.get(), -lowest);
    fmpz_mul(x.denominator.get(), x.denominator.get(), scale.get());
  }
  for (slong k = 0; k < rows; ++k) {
    for (slong j = 0; j < cols; ++j) {
      const int power = powers[columns[j]] - powers[pivots[k]] - lowest;
      if (power == 0) continue;
      TenTo(scale.get(), power);
      fmpz_mul(x.numerators.re.at(k, j), x.numerators.re.at(k, j), scale.get());
      fmpz_mul(x.numerators.im.at(k, j), x.numerators.im.at(k, j), scale.get());
    }
  }
}
