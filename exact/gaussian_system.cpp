#include "exact/gaussian_system.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <vector>

ShortestDecimal ShortestDecimalOf(double x) {
  if (x == 0.0) return {};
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

GaussianSystem ReadGaussianSystem(const EquationStore& store, int n) {
  GaussianSystem system(n);
  std::vector<ShortestDecimal> row(2 * (n + 1));
  Fmpz scale;
  for (int i = 0; i < n; ++i) {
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
        fmpz_set_ui(scale.get(), 10);
        fmpz_pow_ui(scale.get(), scale.get(), static_cast<ulong>(part.exponent - lowest));
        fmpz_mul_si(target, scale.get(), static_cast<slong>(part.digits));
      }
    }
  }
  return system;
}
