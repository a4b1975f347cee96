#pragma once

// Row operations of the elimination on contiguous runs of Complex values.
// Each gives exactly the bits of the Complex operators applied element by
// element: when every operand of a multiplication or division lies in the
// safe range (complex_detail::InSafeRange) no intermediate leaves double's
// normal range and the operators reduce to plain double arithmetic, which
// these functions run as loops over the interleaved parts; otherwise they
// call the operators themselves.

#include <cmath>

#include "core/complex.h"

namespace kernels {

// A part is 0 when it equals 0.0 (either sign) or is NaN.
inline bool PartIsZero(double x) { return x == 0.0 || std::isnan(x); }

// Both parts compare equal to 0.0 (NaN excluded).
inline bool IsExactZero(const Complex& z) { return z.re == 0.0 && z.im == 0.0; }

inline bool IsFinite(const Complex& z) { return std::isfinite(z.re) && std::isfinite(z.im); }

inline bool IsSafe(const Complex& z) {
  return complex_detail::InSafeRange(z.re) && complex_detail::InSafeRange(z.im);
}

struct RowRange {
  bool finite;  // no part is infinite or NaN
  bool safe;    // every part lies in the safe range (implies finite)
};

RowRange Survey(const Complex* values, int count);

// target[j] = target[j] + source[j].
void AddRow(Complex* target, const Complex* source, int count);

// row[j] = row[j] / p.
void DivideRow(Complex* row, const Complex& p, int count);

// target[j] = target[j] - f * source[j]. sourceSafe: every part of
// source[0..count) lies in the safe range.
void SubtractScaled(Complex* target, const Complex* source, const Complex& f, int count,
                    bool sourceSafe);

// targets[k][j] = targets[k][j] - factors[k] * source[j] for k < rows and
// j < count, every operand in the safe range (the caller has checked).
void SubtractScaledRowsSafe(Complex* const* targets, const Complex* factors, int rows,
                            const Complex* source, int count);

// Up to this many elimination steps are applied to a row in one pass.
inline constexpr int kMaxFusedSteps = 4;

// Several elimination steps applied to one row in a single pass: for
// s = 0 .. count-1 in this order, target[j] = target[j] - factors[s] *
// pivots[s][j] over the columns columns[s] <= j <= end. The columns increase
// with s. Every factor and every pivot entry used lies in the safe range.
void SubtractStepsSafe(Complex* target, const Complex* const* pivots, const Complex* factors,
                       const int* columns, int count, int end);

// The same for several rows: targets[k] with its factors at
// factors[k * count .. k * count + count - 1].
void SubtractStepsRowsSafe(Complex* const* targets, const Complex* factors, int rows,
                           const Complex* const* pivots, const int* columns, int count, int end);

// x lies in the safe range (complex_detail::InSafeRange), as a comparison
// that the compiler can keep free of branches.
inline bool PartIsSafe(double x) {
  const double m = std::fabs(x);
  return ((m >= 0x1p-511) & (m < 0x1p511)) | (m == 0.0);
}

// target[j] = target[j] - factors[j] * x. factorsSafe as above for factors.
void SubtractTimesScalar(Complex* target, const Complex* factors, const Complex& x,
                         int count, bool factorsSafe);

// For each of `rowCount` rows r: *acc[r] = *acc[r] + a[r][0] * b[0] + a[r][1] * b[1]
// + ..., summed from the left.
void AccumulateProductRows(Complex* const* acc, const Complex* const* a, int rowCount,
                           const Complex* b, int count);

}  // namespace kernels
