#include "solver/row_kernels.h"

// The loops work on the doubles of the Complex rows (re, im, re, im, ...).
// They are compiled once for AVX2 and once for the baseline; both keep
// IEEE semantics per element (no fused multiply-add, no reassociation), so
// vectorised or not, each part is rounded exactly as in the operators.

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define QRV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QRV_VECTOR_CLONES
#endif

namespace kernels {
namespace {

const double* Parts(const Complex* z) { return &z->re; }
double* Parts(Complex* z) { return &z->re; }

// Complex holds exactly its two doubles, so a run of them is a run of parts.
static_assert(sizeof(Complex) == 2 * sizeof(double));

QRV_VECTOR_CLONES
void AddParts(double* __restrict target, const double* __restrict source, int parts) {
  for (int j = 0; j < parts; ++j) target[j] = target[j] + source[j];
}

// d - s * v for every element v: the real part s.re*v.re - s.im*v.im, the
// imaginary part s.re*v.im + s.im*v.re. Without NaN the order of the factors
// of a product, and of the two terms of the sum, does not change the bits,
// so this serves f * source[j] and factors[j] * x alike.
QRV_VECTOR_CLONES
void SubtractProductParts(double* __restrict target, const double* __restrict v, double sr,
                          double si, int count) {
  for (int j = 0; j < 2 * count; j += 2) {
    const double vr = v[j];
    const double vi = v[j + 1];
    const double pr = sr * vr - si * vi;
    const double pi = sr * vi + si * vr;
    target[j] = target[j] - pr;
    target[j + 1] = target[j + 1] - pi;
  }
}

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

}  // namespace

RowRange Survey(const Complex* values, int count) {
  const double* parts = Parts(values);
  bool safe = true;
  bool finite = true;
  for (int j = 0; j < 2 * count; ++j) {
    safe &= complex_detail::InSafeRange(parts[j]);
    finite &= std::isfinite(parts[j]);
  }
  return {finite, safe};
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

void SubtractTimesScalar(Complex* target, const Complex* factors, const Complex& x,
                         int count, bool factorsSafe) {
  if (factorsSafe && IsSafe(x)) {
    SubtractProductParts(Parts(target), Parts(factors), x.re, x.im, count);
    return;
  }
  for (int j = 0; j < count; ++j) target[j] = target[j] - factors[j] * x;
}

Complex AccumulateProducts(Complex acc, const Complex* a, const Complex* b, int count) {
  for (int j = 0; j < count; ++j) acc = acc + a[j] * b[j];
  return acc;
}

}  // namespace kernels
