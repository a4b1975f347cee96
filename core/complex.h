#pragma once

// A complex number as two IEEE doubles. Every operator evaluates its textbook
// formula step by step, each product, sum and quotient rounded to double,
// with no fused multiply-add: the solver's exact tests for 0 and 1 rely on
// this rounding (p / p is exactly 1 + 0i for every non-zero p).
//
// Intermediates are carried with an unbounded exponent: when a product or a
// sum inside one operator would leave double's normal range, the operator is
// re-evaluated on scaled values, so (1e200 + 0i) / (1e200 + 0i) is 1 + 0i.
// The common case, where every part lies well inside the range, is plain
// double arithmetic and is kept inline.

#include <cmath>
#include <cstdint>
#include <cstring>

struct Complex {
  double re = 0.0;
  double im = 0.0;

  Complex& set(double newRe, double newIm) {
    re = newRe;
    im = newIm;
    return *this;
  }
};

namespace complex_detail {

// True when |x| is 0 or within [2^-511, 2^511]: any product of two such
// values, and any sum of two such products, stays a normal double or zero.
inline bool InSafeRange(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const std::uint64_t exponent = (bits >> 52) & 0x7FF;
  // Biased exponents 512..1533 cover 2^-511 up to just below 2^511;
  // exponent 0 with a zero mantissa is a zero.
  return (exponent - 512u <= 1021u) || (bits << 1) == 0;
}

inline bool AllSafe(double a, double b, double c, double d) {
  return InSafeRange(a) & InSafeRange(b) & InSafeRange(c) & InSafeRange(d);
}

// Out-of-line evaluations with an unbounded exponent, for the rare operands
// outside the safe range.
Complex MultiplyWide(const Complex& a, const Complex& b);
Complex DivideWide(const Complex& a, const Complex& b);
Complex DivideWide(double x, const Complex& b);

}  // namespace complex_detail

// Sums and differences have one rounding per part and no intermediate, so
// plain arithmetic is already exact in the unbounded-exponent sense.
inline Complex operator+(const Complex& a, double x) { return {a.re + x, a.im}; }
inline Complex operator+(double x, const Complex& a) { return {a.re + x, a.im}; }
inline Complex operator+(const Complex& a, const Complex& b) {
  return {a.re + b.re, a.im + b.im};
}

inline Complex operator-(const Complex& a, double x) { return {a.re - x, a.im}; }
// The imaginary part is 0.0 - a.im, not a negation: -0.0 gives +0.0.
inline Complex operator-(double x, const Complex& a) { return {x - a.re, 0.0 - a.im}; }
inline Complex operator-(const Complex& a, const Complex& b) {
  return {a.re - b.re, a.im - b.im};
}

inline Complex operator*(const Complex& a, double x) { return {a.re * x, a.im * x}; }
inline Complex operator*(double x, const Complex& a) { return {a.re * x, a.im * x}; }
inline Complex operator*(const Complex& a, const Complex& b) {
  if (complex_detail::AllSafe(a.re, a.im, b.re, b.im)) [[likely]] {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
  }
  return complex_detail::MultiplyWide(a, b);
}

inline Complex operator/(const Complex& a, double x) { return {a.re / x, a.im / x}; }
inline Complex operator/(double x, const Complex& b) {
  if (complex_detail::AllSafe(x, x, b.re, b.im)) [[likely]] {
    const double reDen = b.re * b.re + b.im * b.im;
    const double imDen = b.re * b.re + b.im * b.im;
    return {(x * b.re) / reDen, ((x * -1.0) * b.im) / imDen};
  }
  return complex_detail::DivideWide(x, b);
}
inline Complex operator/(const Complex& a, const Complex& b) {
  if (complex_detail::AllSafe(a.re, a.im, b.re, b.im)) [[likely]] {
    const double den = b.re * b.re + b.im * b.im;
    return {(a.re * b.re + a.im * b.im) / den, (a.im * b.re - a.re * b.im) / den};
  }
  return complex_detail::DivideWide(a, b);
}
