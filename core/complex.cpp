#include "core/complex.h"

namespace complex_detail {
namespace {

// m * 2^e with m zero, infinite, NaN or of magnitude in [0.5, 1): a double
// whose exponent cannot overflow or underflow within one operator.
struct Wide {
  double m;
  int e;
};

Wide Normalised(double m, int e) {
  if (m == 0.0 || !std::isfinite(m)) return {m, 0};
  int shift = 0;
  const double f = std::frexp(m, &shift);
  return {f, e + shift};
}

Wide FromDouble(double x) { return Normalised(x, 0); }

double ToDouble(Wide w) {
  if (w.m == 0.0 || !std::isfinite(w.m)) return w.m;
  return std::ldexp(w.m, w.e);
}

bool IsOrdinary(const Wide& w) { return w.m != 0.0 && std::isfinite(w.m); }

// The product of two mantissas lies in [0.25, 1): a normal double, rounded
// once to 53 bits exactly as with an unbounded exponent.
Wide Mul(Wide a, Wide b) {
  if (!IsOrdinary(a) || !IsOrdinary(b)) return {a.m * b.m, 0};
  return Normalised(a.m * b.m, a.e + b.e);
}

Wide Div(Wide a, Wide b) {
  if (!IsOrdinary(a) || !IsOrdinary(b)) return {a.m / b.m, 0};
  return Normalised(a.m / b.m, a.e - b.e);
}

// Both terms are scaled so that the larger has exponent 0. The smaller stays
// exact while it is within 1000 binades; further down it is far below half an
// ulp of the larger and cannot change the rounded sum.
Wide Add(Wide a, Wide b) {
  if (!std::isfinite(a.m) || !std::isfinite(b.m)) return {a.m + b.m, 0};
  if (a.m == 0.0 || b.m == 0.0) {
    if (a.m != 0.0) return a;
    if (b.m != 0.0) return b;
    return {a.m + b.m, 0};  // keeps IEEE's rules for the sign of zero
  }
  const int top = a.e > b.e ? a.e : b.e;
  const double sa = std::ldexp(a.m, a.e - top);
  const double sb = std::ldexp(b.m, b.e - top);
  return Normalised(sa + sb, top);
}

Wide Neg(Wide a) { return {-a.m, a.e}; }

// An infinity or NaN goes through the plain subtraction: negating a NaN
// first would flip its sign, which plain arithmetic hands on unchanged and
// printf shows ("nan" or "-nan").
Wide Sub(Wide a, Wide b) {
  if (!std::isfinite(a.m) || !std::isfinite(b.m)) return {a.m - b.m, 0};
  return Add(a, Neg(b));
}

}  // namespace

Complex MultiplyWide(const Complex& a, const Complex& b) {
  const Wide ar = FromDouble(a.re), ai = FromDouble(a.im);
  const Wide br = FromDouble(b.re), bi = FromDouble(b.im);
  return {ToDouble(Sub(Mul(ar, br), Mul(ai, bi))),
          ToDouble(Add(Mul(ar, bi), Mul(ai, br)))};
}

Complex DivideWide(const Complex& a, const Complex& b) {
  const Wide ar = FromDouble(a.re), ai = FromDouble(a.im);
  const Wide br = FromDouble(b.re), bi = FromDouble(b.im);
  const Wide den = Add(Mul(br, br), Mul(bi, bi));
  return {ToDouble(Div(Add(Mul(ar, br), Mul(ai, bi)), den)),
          ToDouble(Div(Sub(Mul(ai, br), Mul(ar, bi)), den))};
}

Complex DivideWide(double x, const Complex& b) {
  const Wide wx = FromDouble(x);
  const Wide br = FromDouble(b.re), bi = FromDouble(b.im);
  const Wide den = Add(Mul(br, br), Mul(bi, bi));
  // x * -1.0 is exact, so it is formed on the double as in the plain formula
  // (which also gives a NaN x the same sign there).
  const Wide minusX = FromDouble(x * -1.0);
  return {ToDouble(Div(Mul(wx, br), den)), ToDouble(Div(Mul(minusX, bi), den))};
}

}  // namespace complex_detail
