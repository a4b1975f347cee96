#pragma once

// Random systems whose entries are short decimals, kept as exact integers
// over one power of ten beside the doubles that are typed: dense full-rank
// ones, and rank-deficient ones whose extra rows are exact combinations of
// others (consistent, or made inconsistent by one changed constant).

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "tests/solver/solver_test_support.h"

namespace exact_systems {

struct ExactSystem {
  int n = 0;
  int decimals = 0;  // every part is an integer over 10^decimals
  std::vector<std::vector<std::array<long long, 2>>> rows;

  // The doubles a user types for it: each the nearest to its decimal.
  solver_test::System Doubles() const {
    const double scale = std::pow(10.0, decimals);
    solver_test::System system(n, std::vector<Complex>(n + 1));
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j <= n; ++j) {
        system[i][j] = {static_cast<double>(rows[i][j][0]) / scale,
                        static_cast<double>(rows[i][j][1]) / scale};
      }
    }
    return system;
  }
};

inline long long Pow10(int k) {
  long long p = 1;
  while (k-- > 0) p *= 10;
  return p;
}

// The shortest decimal that reads back to d, as an integer over
// 10^decimals, or nullopt when it does not fit.
inline std::optional<long long> ScaledDecimal(double d, int decimals) {
  char text[400];
  const char* end = std::to_chars(text, text + sizeof text, d, std::chars_format::fixed).ptr;
  const char* c = text + (text[0] == '-');
  long long value = 0;
  int places = -1;  // digits after the point, once it is passed
  for (; c != end; ++c) {
    if (*c == '.') {
      places = 0;
      continue;
    }
    if (places >= 0 && ++places > decimals) return std::nullopt;
    if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, *c - '0', &value)) {
      return std::nullopt;
    }
  }
  for (int k = std::max(places, 0); k < decimals; ++k) {
    if (__builtin_mul_overflow(value, 10, &value)) return std::nullopt;
  }
  return text[0] == '-' ? -value : value;
}

// The exact system of what was typed, each part over 10^decimals.
inline std::optional<ExactSystem> FromTyped(const solver_test::System& typed, int decimals) {
  ExactSystem s{static_cast<int>(typed.size()), decimals, {}};
  for (const auto& row : typed) {
    auto& exact = s.rows.emplace_back();
    for (const Complex& z : row) {
      const auto re = ScaledDecimal(z.re, decimals), im = ScaledDecimal(z.im, decimals);
      if (!re || !im) return std::nullopt;
      exact.push_back({*re, *im});
    }
  }
  return s;
}

// Entries of magnitude up to 1e3 with 1 to 6 decimals each.
inline ExactSystem DenseDecimals(int n, std::mt19937_64& rng) {
  ExactSystem s{n, 6, {}};
  std::uniform_int_distribution<int> places(1, 6);
  s.rows.assign(n, std::vector<std::array<long long, 2>>(n + 1));
  for (auto& row : s.rows) {
    for (auto& entry : row) {
      for (auto& part : entry) {
        const int d = places(rng);
        std::uniform_int_distribution<long long> digits(-Pow10(3 + d), Pow10(3 + d));
        part = digits(rng) * Pow10(6 - d);
      }
    }
  }
  return s;
}

// Gaussian integers -9 .. 9 in both parts.
inline ExactSystem DenseIntegers(int n, std::mt19937_64& rng) {
  ExactSystem s{n, 0, {}};
  std::uniform_int_distribution<long long> digit(-9, 9);
  s.rows.assign(n, std::vector<std::array<long long, 2>>(n + 1));
  for (auto& row : s.rows) {
    for (auto& entry : row) entry = {digit(rng), digit(rng)};
  }
  return s;
}

// `rank` rows of three-decimal entries up to 100; each other row is a sum
// of two of them times Gaussian multipliers (a + bi) / 10, so exact in four
// decimals. The rows are shuffled. With `consistent` false, one combined
// row's constant is raised by one.
inline ExactSystem Dependent(int n, int rank, bool consistent, std::mt19937_64& rng) {
  ExactSystem s{n, 4, {}};
  std::uniform_int_distribution<long long> entry(-100000, 100000);
  std::uniform_int_distribution<long long> multiplier(-20, 20);
  std::uniform_int_distribution<int> pick(0, std::max(rank - 1, 0));
  s.rows.assign(n, std::vector<std::array<long long, 2>>(n + 1));
  for (int i = 0; i < rank; ++i) {
    for (auto& e : s.rows[i]) e = {entry(rng) * 10, entry(rng) * 10};
  }
  for (int i = rank; i < n && rank > 0; ++i) {
    for (int k = 0; k < 2; ++k) {
      const auto& base = s.rows[pick(rng)];
      const long long a = multiplier(rng), b = multiplier(rng);
      for (int j = 0; j <= n; ++j) {
        // (a + bi)(re + im i) / 10, exact: base parts are multiples of 10.
        s.rows[i][j][0] += (a * base[j][0] - b * base[j][1]) / 10;
        s.rows[i][j][1] += (a * base[j][1] + b * base[j][0]) / 10;
      }
    }
  }
  if (!consistent && rank < n) s.rows[n - 1][n][0] += Pow10(4);
  std::shuffle(s.rows.begin(), s.rows.end(), rng);
  return s;
}

// The double nearest to the decimal digits * 10^exponent, as typed.
inline double TypedDecimal(long long digits, int exponent) {
  char text[48];
  std::snprintf(text, sizeof text, "%llde%d", digits, exponent);
  return std::strtod(text, nullptr);
}

// A decimal of `digits` significant digits, of magnitude 10^magnitude.
inline double Significant(int digits, int magnitude, std::mt19937_64& rng) {
  std::uniform_int_distribution<long long> mantissa(Pow10(digits - 1), Pow10(digits) - 1);
  const long long m = rng() & 1 ? mantissa(rng) : -mantissa(rng);
  return TypedDecimal(m, magnitude - digits + 1);
}

// Typed systems whose exact values are the shortest decimals of their
// doubles (exact_systems::FromTyped): every part nonzero, complex.
using Typed = solver_test::System;

// 2 to 17 significant digits, magnitudes 0.1 to 10.
inline Typed SignificantDigits(int n, std::mt19937_64& rng) {
  std::uniform_int_distribution<int> digits(2, 17), magnitude(-1, 0);
  Typed system(n, std::vector<Complex>(n + 1));
  for (auto& row : system) {
    for (auto& z : row) {
      const double re = Significant(digits(rng), magnitude(rng), rng);
      z = {re, Significant(digits(rng), magnitude(rng), rng)};
    }
  }
  return system;
}

// Ordinary engineering input: 6 significant digits, each part of magnitude
// 10^k with k from -5 to 5.
inline Typed Engineering(int n, std::mt19937_64& rng) {
  std::uniform_int_distribution<int> magnitude(-5, 5);
  Typed system(n, std::vector<Complex>(n + 1));
  for (auto& row : system) {
    for (auto& z : row) {
      const double re = Significant(6, magnitude(rng), rng);
      z = {re, Significant(6, magnitude(rng), rng)};
    }
  }
  return system;
}

// 6 significant digits whose magnitudes follow units: 10^(r + c) for a
// power r of each equation and c of each unknown and of the constant, from
// -spread to spread. The digits are the same for every spread.
inline Typed Units(int n, int spread, std::mt19937_64& rng) {
  std::mt19937_64 digits(rng());
  std::uniform_int_distribution<int> power(-spread, spread);
  std::vector<int> rowPower(n), columnPower(n + 1);
  for (int& r : rowPower) r = power(rng);
  for (int& c : columnPower) c = power(rng);
  Typed system(n, std::vector<Complex>(n + 1));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= n; ++j) {
      const int magnitude = rowPower[i] + columnPower[j];
      const double re = Significant(6, magnitude, digits);
      system[i][j] = {re, Significant(6, magnitude, digits)};
    }
  }
  return system;
}

}  // namespace exact_systems
