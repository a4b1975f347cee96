#include "solver/row_kernels.h"

#include <limits>

// The loops work on the doubles of the Complex rows (re, im, re, im, ...).
// They are compiled once for AVX2 and once for the baseline; both keep
// IEEE semantics per element (no fused multiply-add, no reassociation), so
// vectorised or not, each part is rounded exactly as in the operators.
//
// QRV_BASELINE_KERNELS builds the baseline version alone. A machine with
// AVX2 always picks the other one, so the tests build the solver a second
// time this way to run the baseline loops too.

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(QRV_BASELINE_KERNELS)
#define QRV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QRV_VECTOR_CLONES
#endif

namespace kernels {
namespace {

constexpr int kMaxRows = 256;

const double* Parts(const Complex* z) { return &z->re; }
double* Parts(Complex* z) { return &z->re; }

// Complex holds exactly its two doubles, so a run of them is a run of parts.
static_assert(sizeof(Complex) == 2 * sizeof(double));

QRV_VECTOR_CLONES
void AddParts(double* __restrict target, const double* __restrict source, int parts) {
  for (int j = 0; j < parts; ++j) target[j] = target[j] + source[j];
}

// Columns [from, to) of x, each taking the first M steps in order; the
// element stays in registers between the steps, rounded after every one.
template <int M>
[[gnu::always_inline]] inline void SubtractStepsSegment(double* __restrict x,
                                                        const double* const* pivots,
                                                        const double* sr, const double* si,
                                                        int from, int to) {
  const double* rows[M];
  double fr[M], fi[M];
  for (int s = 0; s < M; ++s) {
    rows[s] = pivots[s];
    fr[s] = sr[s];
    fi[s] = si[s];
  }
  for (int j = 2 * from; j < 2 * to; j += 2) {
    double xr = x[j];
    double xi = x[j + 1];
    for (int s = 0; s < M; ++s) {
      const double vr = rows[s][j];
      const double vi = rows[s][j + 1];
      const double pr = fr[s] * vr - fi[s] * vi;
      const double pi = fr[s] * vi + fi[s] * vr;
      xr = xr - pr;
      xi = xi - pi;
    }
    x[j] = xr;
    x[j + 1] = xi;
  }
}

// d - s * v for every element v: the real part s.re*v.re - s.im*v.im, the
// imaginary part s.re*v.im + s.im*v.re, as one step of the fused loop.
// Without NaN the order of the factors of a product, and of the two terms of
// the sum, does not change the bits, so this serves f * source[j] and
// factors[j] * x alike.
QRV_VECTOR_CLONES
void SubtractProductParts(double* __restrict target, const double* __restrict v, double sr,
                          double si, int count) {
  const double* pivot = v;
  SubtractStepsSegment<1>(target, &pivot, &sr, &si, 0, count);
}

QRV_VECTOR_CLONES
void SubtractProductPartsRows(double* const* targets, const Complex* factors, int rows,
                              const double* __restrict v, int count) {
  const double* pivot = v;
  for (int k = 0; k < rows; ++k) {
    SubtractStepsSegment<1>(targets[k], &pivot, &factors[k].re, &factors[k].im, 0, count);
  }
}

// One row: its columns from columns[0] to end, segment by segment, each
// segment taking the steps whose pivot column it has reached.
[[gnu::always_inline]] inline void SubtractStepsRow(double* __restrict x,
                                                    const double* const* pivots,
                                                    const double* sr, const double* si,
                                                    const int* columns, int count, int end) {
  for (int t = 0; t < count; ++t) {
    const int from = columns[t];
    const int to = t + 1 < count ? columns[t + 1] : end + 1;
    if (from >= to) continue;
    // t < count <= kMaxFusedSteps: no segment takes more steps than the
    // factor and pivot arrays hold.
    switch (t + 1) {
      case 1: SubtractStepsSegment<1>(x, pivots, sr, si, from, to); break;
      case 2: SubtractStepsSegment<2>(x, pivots, sr, si, from, to); break;
      case 3: SubtractStepsSegment<3>(x, pivots, sr, si, from, to); break;
      default: SubtractStepsSegment<4>(x, pivots, sr, si, from, to); break;
    }
  }
}

QRV_VECTOR_CLONES
void SubtractStepsParts(double* const* targets, const double* factorParts, int rows,
                        const double* const* pivots, const int* columns, int count, int end) {
  for (int k = 0; k < rows; ++k) {
    double sr[kMaxFusedSteps], si[kMaxFusedSteps];
    for (int s = 0; s < count; ++s) {
      sr[s] = factorParts[2 * (k * count + s)];
      si[s] = factorParts[2 * (k * count + s) + 1];
    }
    SubtractStepsRow(targets[k], pivots, sr, si, columns, count, end);
  }
}
static_assert(kMaxFusedSteps == 4, "SubtractStepsRow handles exactly four steps");

QRV_VECTOR_CLONES
void DivideParts(double* __restrict row, double pr, double pi, int count) {
  const double den = pr * pr + pi * pi;
  for (int j = 0; j < 2 * count; j += 2) {
    const double ar = row[j];
    const double ai = row[j + 1];
    row[j] = (ar * pr + ai * pi) / den;
    row[j + 1] = (ai * pr - ar * pi) / den;
  }
}

// Every part of count Complex values lies in the safe range (tested in the
// branch-free form of PartIsSafe, so that it vectorises).
QRV_VECTOR_CLONES
bool AllPartsSafe(const double* __restrict parts, int count) {
  int outside = 0;
  for (int j = 0; j < 2 * count; ++j) outside |= !PartIsSafe(parts[j]);
  return outside == 0;
}

// No part of count Complex values is infinite or NaN.
QRV_VECTOR_CLONES
bool AllPartsFinite(const double* __restrict parts, int count) {
  constexpr double kMax = std::numeric_limits<double>::max();
  int special = 0;
  for (int j = 0; j < 2 * count; ++j) special |= !(std::fabs(parts[j]) <= kMax);
  return special == 0;
}

}  // namespace

RowRange Survey(const Complex* values, int count) {
  // Safe values are finite.
  if (AllPartsSafe(Parts(values), count)) return {true, true};
  return {AllPartsFinite(Parts(values), count), false};
}

void AddRow(Complex* target, const Complex* source, int count) {
  AddParts(Parts(target), Parts(source), 2 * count);
}

void DivideRow(Complex* row, const Complex& p, int count) {
  if (IsSafe(p) && Survey(row, count).safe) {
    DivideParts(Parts(row), p.re, p.im, count);
    return;
  }
  const Complex divisor = p;  // row may hold p itself
  for (int j = 0; j < count; ++j) row[j] = row[j] / divisor;
}

void SubtractScaled(Complex* target, const Complex* source, const Complex& f, int count,
                    bool sourceSafe) {
  if (sourceSafe && IsSafe(f)) {
    SubtractProductParts(Parts(target), Parts(source), f.re, f.im, count);
    return;
  }
  for (int j = 0; j < count; ++j) target[j] = target[j] - f * source[j];
}

void SubtractScaledRowsSafe(Complex* const* targets, const Complex* factors, int rows,
                            const Complex* source, int count) {
  double* parts[kMaxRows];
  for (int done = 0; done < rows; done += kMaxRows) {
    const int chunk = rows - done < kMaxRows ? rows - done : kMaxRows;
    for (int k = 0; k < chunk; ++k) parts[k] = Parts(targets[done + k]);
    SubtractProductPartsRows(parts, factors + done, chunk, Parts(source), count);
  }
}

void SubtractStepsRowsSafe(Complex* const* targets, const Complex* factors, int rows,
                           const Complex* const* pivots, const int* columns, int count, int end) {
  const double* pivotParts[kMaxFusedSteps];
  for (int s = 0; s < count; ++s) pivotParts[s] = Parts(pivots[s]);
  double* parts[kMaxRows];
  for (int done = 0; done < rows; done += kMaxRows) {
    const int chunk = rows - done < kMaxRows ? rows - done : kMaxRows;
    for (int k = 0; k < chunk; ++k) parts[k] = Parts(targets[done + k]);
    SubtractStepsParts(parts, Parts(factors + done * count), chunk, pivotParts, columns, count,
                       end);
  }
}

void SubtractStepsSafe(Complex* target, const Complex* const* pivots, const Complex* factors,
                       const int* columns, int count, int end) {
  SubtractStepsRowsSafe(&target, factors, 1, pivots, columns, count, end);
}

void SubtractTimesScalar(Complex* target, const Complex* factors, const Complex& x,
                         int count, bool factorsSafe) {
  if (factorsSafe && IsSafe(x)) {
    SubtractProductParts(Parts(target), Parts(factors), x.re, x.im, count);
    return;
  }
  for (int j = 0; j < count; ++j) target[j] = target[j] - factors[j] * x;
}

void AccumulateProductRows(Complex* const* acc, const Complex* const* a, int rowCount,
                           const Complex* b, int count) {
  const bool bSafe = Survey(b, count).safe;
  int r = 0;
  // Four rows at a time, each still summed strictly from the left: the four
  // chains of additions only run side by side.
  for (; bSafe && r + 4 <= rowCount; r += 4) {
    const Complex* rows[4];
    bool safe = true;
    for (int k = 0; k < 4; ++k) {
      rows[k] = a[r + k];
      safe = safe && Survey(rows[k], count).safe;
    }
    if (!safe) break;
    double re[4], im[4];
    for (int k = 0; k < 4; ++k) {
      re[k] = acc[r + k]->re;
      im[k] = acc[r + k]->im;
    }
    for (int j = 0; j < count; ++j) {
      const double br = b[j].re;
      const double bi = b[j].im;
      for (int k = 0; k < 4; ++k) {
        const double ar = rows[k][j].re;
        const double ai = rows[k][j].im;
        re[k] = re[k] + (ar * br - ai * bi);
        im[k] = im[k] + (ar * bi + ai * br);
      }
    }
    for (int k = 0; k < 4; ++k) acc[r + k]->set(re[k], im[k]);
  }
  for (; r < rowCount; ++r) {
    Complex sum = *acc[r];
    const Complex* row = a[r];
    for (int j = 0; j < count; ++j) sum = sum + row[j] * b[j];
    *acc[r] = sum;
  }
}

}  // namespace kernels
