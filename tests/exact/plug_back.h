#pragma once

// Checks of an exact answer that trust nothing of the exact layer: the
// fraction copy, read back, plugged into the exact system, and the ranks of
// the system from FLINT's own elimination of its real form.

#include <flint/fmpz_mat.h>

#include <string>
#include <vector>

#include "fraction_reader.h"
#include "random_systems.h"

namespace plug_back {

using exact_systems::ExactSystem;
using fraction_reader::GaussQ;
using fraction_reader::Line;

// sum += g * a. FLINT 2.9's fmpz_addmul_si and fmpz_submul_si leave a small
// result, zero included, in the big-integer form, where fmpz_is_zero and
// fmpz_equal no longer see it; fmpz_addmul keeps every result in its
// canonical form.
inline void AddMul(fmpz_t sum, const fmpz_t g, slong a) {
  fmpz_t t;
  fmpz_init_set_si(t, a);
  fmpz_addmul(sum, g, t);
  fmpz_clear(t);
}

// Empty when every equation holds for the constant part and vanishes on
// each parameter's coefficients, so that it holds for any values of the
// parameters; else what failed. Each part of the solution is put over the
// common denominator of its parameter, so the check runs on integers (the
// common power of ten of the system's entries cancels).
inline std::string Fault(const ExactSystem& s, const std::vector<Line>& lines, int parameters) {
  if (static_cast<int>(lines.size()) != s.n) return "the copy has " + std::to_string(lines.size()) + " lines";
  for (const Line& line : lines) {
    for (const auto& [parameter, value] : line) {
      if (parameter > parameters) return "t[" + std::to_string(parameter) + "] is one too many";
    }
  }
  std::string fault;
  fmpz_t den, re, im;
  fmpz_init(den);
  fmpz_init(re);
  fmpz_init(im);
  std::vector<fmpz_t> num(2 * s.n);
  for (auto& v : num) fmpz_init(v);
  for (int k = 0; k <= parameters && fault.empty(); ++k) {
    fmpz_one(den);
    for (const Line& line : lines) {
      const auto found = line.find(k);
      if (found == line.end()) continue;
      fmpz_lcm(den, den, fmpq_denref(found->second.re));
      fmpz_lcm(den, den, fmpq_denref(found->second.im));
    }
    for (int j = 0; j < s.n; ++j) {
      fmpz_zero(num[2 * j]);
      fmpz_zero(num[2 * j + 1]);
      const auto found = lines[j].find(k);
      if (found == lines[j].end()) continue;
      const GaussQ& v = found->second;
      fmpz_divexact(num[2 * j], den, fmpq_denref(v.re));
      fmpz_mul(num[2 * j], num[2 * j], fmpq_numref(v.re));
      fmpz_divexact(num[2 * j + 1], den, fmpq_denref(v.im));
      fmpz_mul(num[2 * j + 1], num[2 * j + 1], fmpq_numref(v.im));
    }
    for (int i = 0; i < s.n && fault.empty(); ++i) {
      fmpz_zero(re);
      fmpz_zero(im);
      if (k == 0) {
        fmpz_mul_si(re, den, -s.rows[i][s.n][0]);
        fmpz_mul_si(im, den, -s.rows[i][s.n][1]);
      }
      for (int j = 0; j < s.n; ++j) {
        const slong ar = s.rows[i][j][0], ai = s.rows[i][j][1];
        AddMul(re, num[2 * j], ar);
        AddMul(re, num[2 * j + 1], -ai);
        AddMul(im, num[2 * j + 1], ar);
        AddMul(im, num[2 * j], ai);
      }
      if (!fmpz_is_zero(re) || !fmpz_is_zero(im)) {
        fault = "equation " + std::to_string(i + 1) + ", parameter " + std::to_string(k);
      }
    }
  }
  for (auto& v : num) fmpz_clear(v);
  fmpz_clear(den);
  fmpz_clear(re);
  fmpz_clear(im);
  return fault;
}

// The complex rank of the first `columns` columns: half the rank of the
// real form [re -im; im re].
inline int Rank(const ExactSystem& s, int columns) {
  fmpz_mat_t m;
  fmpz_mat_init(m, 2 * s.n, 2 * columns);
  for (int i = 0; i < s.n; ++i) {
    for (int j = 0; j < columns; ++j) {
      const slong re = s.rows[i][j][0], im = s.rows[i][j][1];
      fmpz_set_si(fmpz_mat_entry(m, i, j), re);
      fmpz_set_si(fmpz_mat_entry(m, i, columns + j), -im);
      fmpz_set_si(fmpz_mat_entry(m, s.n + i, j), im);
      fmpz_set_si(fmpz_mat_entry(m, s.n + i, columns + j), re);
    }
  }
  const slong rank = fmpz_mat_rank(m);
  fmpz_mat_clear(m);
  return static_cast<int>(rank / 2);
}

}  // namespace plug_back
