#include "exact/gaussian_system.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "exact/nearest_double.h"

namespace {

// The decimal of at most 15 digits and at most 15 places after the point
// that reads back to x, found without writing it: for k places, x 10^k is
// within 0.2 of the digits, and 10^-k is over four units in the last place
// of x apart from any other decimal of k places, so the first k that reads
// back gives the shortest decimal, and the only one of its length.
bool ShortDecimalOf(double x, ShortestDecimal& out) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  for (int k = 0; k < 16; ++k) {
    const double scaled = std::nearbyint(x * kTens[k]);
    if (std::fabs(scaled) >= 1e15) return false;
    if (scaled / kTens[k] != x) continue;
    long long digits = static_cast<long long>(scaled);
    int exponent = -k;
    for (; digits % 10 == 0; digits /= 10) ++exponent;
    out = {digits, exponent};
    return true;
  }
  return false;
}

}  // namespace

ShortestDecimal ShortestDecimalOf(double x) {
  if (x == 0.0) return {};
  if (ShortestDecimal shortest; ShortDecimalOf(x, shortest)) return shortest;
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific).ptr;
  // "-d.ddde+XX": the digits before 'e', then the exponent of the first digit.
  const char* e = std::find(text, end, 'e');
  long long digits = 0;
  int fraction = 0;
  bool afterPoint = false;
  for (const char* c = text; c != e; ++c) {
    if (*c == '.') {
      afterPoint = true;
    } else if (*c >= '0' && *c <= '9') {
      digits = digits * 10 + (*c - '0');
      if (afterPoint) ++fraction;
    }
  }
  int exponent = 0;
  std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
  if (x < 0) digits = -digits;
  return {digits, exponent - fraction};
}

namespace {

// One part as ± numerator / denominator · 10^exponent.
struct ExactPart {
  Fmpz numerator;
  Fmpz denominator{1};
  long long exponent = 0;
};

// Whether `part` is the value the double x was read from. A part whose
// double was written since without its exact value is that double.
bool IsValueOf(const ExactPart& part, double x) {
  Fmpz num(part.numerator), den(part.denominator), power;
  fmpz_set_ui(power.get(), 10);
  fmpz_pow_ui(power.get(), power.get(), static_cast<ulong>(std::llabs(part.exponent)));
  fmpz* scaled = part.exponent < 0 ? den.get() : num.get();
  fmpz_mul(scaled, scaled, power.get());
  return NearestDouble(num.get(), den.get()) == x;
}

ExactPart ExactPartOf(const ExactNumber* exact, double x) {
  ExactPart part;
  if (exact != nullptr) {
    fmpz_set_str(part.numerator.get(), exact->numerator.c_str(), 10);
    if (exact->negative) fmpz_neg(part.numerator.get(), part.numerator.get());
    fmpz_set_str(part.denominator.get(), exact->denominator.c_str(), 10);
    part.exponent = exact->exponent;
    if (IsValueOf(part, x)) return part;
  }
  const ShortestDecimal decimal = ShortestDecimalOf(x);
  fmpz_set_si(part.numerator.get(), static_cast<slong>(decimal.digits));
  fmpz_one(part.denominator.get());
  part.exponent = decimal.exponent;
  return part;
}

// Row i when some of its parts hold exact values: scaled by the least
// common multiple of the denominators and the power of ten that makes every
// part an integer.
void ReadExactRow(const EquationStore& store, int i, int n, GaussianSystem& system) {
  std::vector<ExactPart> row;
  row.reserve(std::size_t(2 * (n + 1)));
  for (int j = 0; j <= n; ++j) {
    row.push_back(ExactPartOf(store.enteredExact.Find(i, j, CellPart::kRe), store.matrixA[i][j].re));
    row.push_back(ExactPartOf(store.enteredExact.Find(i, j, CellPart::kIm), store.matrixA[i][j].im));
  }
  Fmpz multiple(1), scale;
  long long lowest = 0;
  bool any = false;
  for (const ExactPart& part : row) {
    if (fmpz_is_zero(part.numerator.get())) continue;
    fmpz_lcm(multiple.get(), multiple.get(), part.denominator.get());
    lowest = any ? std::min(lowest, part.exponent) : part.exponent;
    any = true;
  }
  for (int j = 0; j <= n; ++j) {
    for (int k = 0; k < 2; ++k) {
      const ExactPart& part = row[std::size_t(2 * j + k)];
      if (fmpz_is_zero(part.numerator.get())) continue;
      fmpz* target = k == 0 ? system.re.at(i, j) : system.im.at(i, j);
      fmpz_divexact(scale.get(), multiple.get(), part.denominator.get());
      fmpz_mul(target, scale.get(), part.numerator.get());
      fmpz_set_ui(scale.get(), 10);
      fmpz_pow_ui(scale.get(), scale.get(), static_cast<ulong>(part.exponent - lowest));
      fmpz_mul(target, target, scale.get());
    }
  }
}

bool RowHasExactParts(const ExactCells& cells, int i, int n) {
  for (int j = 0; j <= n; ++j) {
    if (cells.Find(i, j, CellPart::kRe) != nullptr || cells.Find(i, j, CellPart::kIm) != nullptr) {
      return true;
    }
  }
  return false;
}

}  // namespace

GaussianSystem ReadGaussianSystem(const EquationStore& store, int n) {
  GaussianSystem system(n);
  std::vector<ShortestDecimal> row(2 * (n + 1));
  std::vector<Fmpz> tens(1, Fmpz(1));  // tens[k] = 10^k, as far as needed
  for (int i = 0; i < n; ++i) {
    if (!store.enteredExact.Empty() && RowHasExactParts(store.enteredExact, i, n)) {
      ReadExactRow(store, i, n, system);
      continue;
    }
    int lowest = INT_MAX;
    for (int j = 0; j <= n; ++j) {
      row[2 * j] = ShortestDecimalOf(store.matrixA[i][j].re);
      row[2 * j + 1] = ShortestDecimalOf(store.matrixA[i][j].im);
    }
    for (const auto& part : row) {
      if (part.digits != 0) lowest = std::min(lowest, part.exponent);
    }
    for (int j = 0; j <= n; ++j) {
      for (int k = 0; k < 2; ++k) {
        const ShortestDecimal& part = row[2 * j + k];
        fmpz* target = k == 0 ? system.re.at(i, j) : system.im.at(i, j);
        if (part.digits == 0) continue;  // the matrix starts at zero
        const std::size_t power = static_cast<std::size_t>(part.exponent - lowest);
        while (tens.size() <= power) {
          Fmpz next;
          fmpz_mul_ui(next.get(), tens.back().get(), 10);
          tens.push_back(std::move(next));
        }
        fmpz_mul_si(target, tens[power].get(), static_cast<slong>(part.digits));
      }
    }
  }
  return system;
}
