// An independent check of the operators over the whole exponent range.
//
// The reference below evaluates each formula with integer arithmetic: every
// value is sign * mantissa * 2^exponent with a 53-bit integer mantissa and an
// unbounded exponent, every step is computed exactly in 128-bit integers and
// rounded to 53 bits (nearest, ties to even), and only the final part is
// turned into a double. The operators must agree bit for bit, except for the
// last place of a subnormal result (which is rounded twice on the way there).

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "core/complex.h"

namespace {

__extension__ typedef unsigned __int128 U128;

constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;

// sign * mantissa * 2^exponent; mantissa is 0 (a signed zero) or in
// [2^52, 2^53).
struct Exact {
  bool negative = false;
  std::uint64_t mantissa = 0;
  long exponent = 0;
};

int BitLength(U128 v) {
  int length = 0;
  while (v != 0) {
    v >>= 1;
    ++length;
  }
  return length;
}

// Rounds negative * (v + f) * 2^exponent to 53 bits, where f is 0 when sticky
// is false and lies strictly between 0 and 1 when it is true (callers keep at
// least 55 bits in v in that case).
Exact Round(bool negative, U128 v, long exponent, bool sticky) {
  Exact r;
  r.negative = negative;
  if (v == 0) return r;
  const int length = BitLength(v);
  if (length <= 53) {
    EXPECT_FALSE(sticky) << "reference lost bits";
    v <<= (53 - length);
    exponent -= (53 - length);
  } else {
    const int shift = length - 53;
    const U128 rest = v & ((U128{1} << shift) - 1);
    const U128 half = U128{1} << (shift - 1);
    v >>= shift;
    exponent += shift;
    const bool up = rest > half || (rest == half && (sticky || (v & 1) != 0));
    if (up) {
      ++v;
      if (v == (U128{1} << 53)) {
        v >>= 1;
        ++exponent;
      }
    }
  }
  r.mantissa = static_cast<std::uint64_t>(v);
  r.exponent = exponent;
  return r;
}

Exact FromDouble(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  Exact r;
  r.negative = (bits >> 63) != 0;
  const long biased = static_cast<long>((bits >> 52) & 0x7FF);
  std::uint64_t fraction = bits & (kHidden - 1);
  if (biased == 0) {
    if (fraction == 0) return r;
    long exponent = -1074;
    while ((fraction & kHidden) == 0) {
      fraction <<= 1;
      --exponent;
    }
    r.mantissa = fraction;
    r.exponent = exponent;
    return r;
  }
  r.mantissa = fraction | kHidden;
  r.exponent = biased - 1075;
  return r;
}

double ToDouble(const Exact& x) {
  const std::uint64_t sign = x.negative ? std::uint64_t{1} << 63 : 0;
  if (x.mantissa == 0) return std::bit_cast<double>(sign);
  const long top = x.exponent + 52;  // value in [2^top, 2^(top + 1))
  if (top > 1023) return x.negative ? -std::numeric_limits<double>::infinity()
                                    : std::numeric_limits<double>::infinity();
  if (top >= -1022) {
    const std::uint64_t biased = static_cast<std::uint64_t>(top + 1023);
    return std::bit_cast<double>(sign | (biased << 52) | (x.mantissa - kHidden));
  }
  // Subnormal: a multiple of 2^-1074, rounded to nearest even.
  const long shift = -1074 - x.exponent;
  std::uint64_t units = 0;
  if (shift < 64) {
    const std::uint64_t rest = x.mantissa & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    units = x.mantissa >> shift;
    if (rest > half || (rest == half && (units & 1) != 0)) ++units;
  }
  return std::bit_cast<double>(sign | units);
}

Exact Multiply(const Exact& a, const Exact& b) {
  const bool negative = a.negative != b.negative;
  if (a.mantissa == 0 || b.mantissa == 0) return Exact{negative, 0, 0};
  return Round(negative, U128{a.mantissa} * b.mantissa, a.exponent + b.exponent, false);
}

Exact Add(const Exact& a, const Exact& b) {
  if (a.mantissa == 0 && b.mantissa == 0) return Exact{a.negative && b.negative, 0, 0};
  if (a.mantissa == 0) return b;
  if (b.mantissa == 0) return a;
  const Exact& high = a.exponent >= b.exponent ? a : b;
  const Exact& low = a.exponent >= b.exponent ? b : a;
  const long gap = high.exponent - low.exponent;
  if (gap <= 64) {
    const U128 h = U128{high.mantissa} << gap;
    const U128 l = low.mantissa;
    if (high.negative == low.negative) return Round(high.negative, h + l, low.exponent, false);
    if (h == l) return Exact{};  // exact cancellation gives +0
    if (h > l) return Round(high.negative, h - l, low.exponent, false);
    return Round(low.negative, l - h, low.exponent, false);
  }
  // The smaller term is below 1/16 of one unit of h: it only tells that the
  // sum lies strictly between two such units.
  const U128 h = U128{high.mantissa} << 8;
  const long exponent = high.exponent - 8;
  if (high.negative == low.negative) return Round(high.negative, h, exponent, true);
  return Round(high.negative, h - 1, exponent, true);
}

Exact Negate(Exact a) {
  a.negative = !a.negative;
  return a;
}

Exact Subtract(const Exact& a, const Exact& b) { return Add(a, Negate(b)); }

double DivideToDouble(const Exact& a, const Exact& b) {
  const bool negative = a.negative != b.negative;
  if (b.mantissa == 0) {
    if (a.mantissa == 0) return std::numeric_limits<double>::quiet_NaN();
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  if (a.mantissa == 0) return ToDouble(Exact{negative, 0, 0});
  const U128 numerator = U128{a.mantissa} << 64;
  const U128 quotient = numerator / b.mantissa;
  const bool sticky = numerator % b.mantissa != 0;
  return ToDouble(Round(negative, quotient, a.exponent - b.exponent - 64, sticky));
}

// The twelve formulas on the reference arithmetic.
struct Reference {
  Exact ar, ai, br, bi, x;

  Complex AddScalar() const { return {ToDouble(Add(ar, x)), ToDouble(ai)}; }
  Complex AddComplex() const { return {ToDouble(Add(ar, br)), ToDouble(Add(ai, bi))}; }
  Complex SubScalar() const { return {ToDouble(Subtract(ar, x)), ToDouble(ai)}; }
  Complex ScalarSub() const {
    return {ToDouble(Subtract(x, ar)), ToDouble(Subtract(FromDouble(0.0), ai))};
  }
  Complex SubComplex() const {
    return {ToDouble(Subtract(ar, br)), ToDouble(Subtract(ai, bi))};
  }
  Complex MulScalar() const {
    return {ToDouble(Multiply(ar, x)), ToDouble(Multiply(ai, x))};
  }
  Complex MulComplex() const {
    return {ToDouble(Subtract(Multiply(ar, br), Multiply(ai, bi))),
            ToDouble(Add(Multiply(ar, bi), Multiply(ai, br)))};
  }
  Complex DivScalar() const { return {DivideToDouble(ar, x), DivideToDouble(ai, x)}; }
  Complex ScalarDiv() const {
    const Exact den = Add(Multiply(br, br), Multiply(bi, bi));
    const Exact minusX = Multiply(x, FromDouble(-1.0));
    return {DivideToDouble(Multiply(x, br), den), DivideToDouble(Multiply(minusX, bi), den)};
  }
  Complex DivComplex() const {
    const Exact den = Add(Multiply(br, br), Multiply(bi, bi));
    return {DivideToDouble(Add(Multiply(ar, br), Multiply(ai, bi)), den),
            DivideToDouble(Subtract(Multiply(ai, br), Multiply(ar, bi)), den)};
  }
};

bool IsSubnormalOrZero(double x) { return std::fpclassify(x) == FP_SUBNORMAL || x == 0.0; }

::testing::AssertionResult Agrees(double actual, double expected) {
  if (std::isnan(actual) && std::isnan(expected)) return ::testing::AssertionSuccess();
  const std::uint64_t a = std::bit_cast<std::uint64_t>(actual);
  const std::uint64_t e = std::bit_cast<std::uint64_t>(expected);
  if (a == e) return ::testing::AssertionSuccess();
  // One unit in the last place of a subnormal (or of its neighbour, the
  // smallest normal), same sign.
  const bool nearSubnormal = IsSubnormalOrZero(actual) || IsSubnormalOrZero(expected);
  const std::uint64_t distance = a > e ? a - e : e - a;
  if (nearSubnormal && distance == 1 && (a >> 63) == (e >> 63)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << std::hexfloat << actual << " instead of " << expected;
}

// Parts spread over every region that matters: zeros, subnormals, the edges
// of the fast path (2^-511, 2^511), the top and bottom of the range, and the
// whole range at random.
double ExtremePart(std::mt19937_64& rng) {
  const std::uint64_t sign = (rng() & 1) << 63;
  const std::uint64_t fraction = rng() & (kHidden - 1);
  std::uint64_t biased = 0;
  switch (rng() % 9) {
    case 0: return std::bit_cast<double>(sign);                   // signed zero
    case 1: return std::bit_cast<double>(sign | (fraction >> (rng() % 52)));  // subnormal
    case 2: biased = 1 + rng() % 40; break;                       // just above the subnormals
    case 3: biased = 2046 - rng() % 40; break;                    // near the largest values
    case 4: biased = 512 - 3 + rng() % 7; break;                  // around 2^-511
    case 5: biased = 1533 - 3 + rng() % 7; break;                 // around 2^511
    case 6: biased = 1023 - 30 + rng() % 61; break;               // ordinary magnitudes
    default: biased = 1 + rng() % 2046; break;                    // anywhere
  }
  return std::bit_cast<double>(sign | (biased << 52) | fraction);
}

void CheckAgainstReference(const Complex& a, const Complex& b, double x) {
  const Reference ref{FromDouble(a.re), FromDouble(a.im), FromDouble(b.re), FromDouble(b.im),
                      FromDouble(x)};
  struct Pair {
    const char* label;
    Complex actual;
    Complex expected;
  };
  const Pair pairs[] = {
      {"a + x", a + x, ref.AddScalar()},      {"x + a", x + a, ref.AddScalar()},
      {"a + b", a + b, ref.AddComplex()},     {"a - x", a - x, ref.SubScalar()},
      {"x - a", x - a, ref.ScalarSub()},      {"a - b", a - b, ref.SubComplex()},
      {"a * x", a * x, ref.MulScalar()},      {"x * a", x * a, ref.MulScalar()},
      {"a * b", a * b, ref.MulComplex()},     {"a / x", a / x, ref.DivScalar()},
      {"x / b", x / b, ref.ScalarDiv()},      {"a / b", a / b, ref.DivComplex()},
  };
  for (const Pair& p : pairs) {
    ASSERT_TRUE(Agrees(p.actual.re, p.expected.re))
        << p.label << " real part, " << std::hexfloat << "a = " << a.re << " + " << a.im
        << "i, b = " << b.re << " + " << b.im << "i, x = " << x;
    ASSERT_TRUE(Agrees(p.actual.im, p.expected.im))
        << p.label << " imaginary part, " << std::hexfloat << "a = " << a.re << " + " << a.im
        << "i, b = " << b.re << " + " << b.im << "i, x = " << x;
  }
}

TEST(ComplexReference, ReferenceKnowsItsArithmetic) {
  // A few values whose exact results are known, so that a fault in the
  // reference itself does not pass as agreement.
  const Reference r{FromDouble(1e200), FromDouble(0.0), FromDouble(1e200), FromDouble(0.0),
                    FromDouble(3.0)};
  EXPECT_EQ(r.DivComplex().re, 1.0);
  EXPECT_EQ(ToDouble(Multiply(FromDouble(0x1p600), FromDouble(0x1p600))),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(ToDouble(Multiply(FromDouble(0x1p-600), FromDouble(0x1p-600))), 0.0);
  EXPECT_EQ(DivideToDouble(Multiply(FromDouble(0x1p600), FromDouble(0x1p600)),
                           FromDouble(0x1p1000)),
            0x1p200);
  EXPECT_EQ(ToDouble(Add(FromDouble(1.0), FromDouble(0x1p-53))), 1.0);  // tie to even
  EXPECT_EQ(ToDouble(Add(FromDouble(1.0 + 0x1p-52), FromDouble(0x1p-53))),
            1.0 + 0x1p-51);  // tie to even, upwards
  EXPECT_EQ(ToDouble(Add(FromDouble(1.0), FromDouble(0x1.0000000000001p-53))),
            1.0 + 0x1p-52);  // just above the tie
  EXPECT_EQ(ToDouble(Subtract(FromDouble(1.0), FromDouble(0x1p-53))), 1.0 - 0x1p-53);
  EXPECT_EQ(ToDouble(Subtract(FromDouble(1.0), FromDouble(0x1p-54))), 1.0);  // tie to even
  EXPECT_EQ(ToDouble(Subtract(FromDouble(0x1p-1022), FromDouble(0x1p-1074))),
            0x0.fffffffffffffp-1022);  // exact subnormal
  EXPECT_EQ(ToDouble(Subtract(FromDouble(1.0), FromDouble(0x1p-900))), 1.0);
  EXPECT_EQ(ToDouble(FromDouble(std::numeric_limits<double>::denorm_min())),
            std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(DivideToDouble(FromDouble(1.0), FromDouble(3.0)), 1.0 / 3.0);
}

TEST(ComplexReference, OperatorsMatchOverExtremeExponents) {
  std::mt19937_64 rng(7'000'001);
  for (int i = 0; i < 100000; ++i) {
    const Complex a{ExtremePart(rng), ExtremePart(rng)};
    const Complex b{ExtremePart(rng), ExtremePart(rng)};
    CheckAgainstReference(a, b, ExtremePart(rng));
    if (HasFatalFailure()) return;
  }
}

TEST(ComplexReference, OperatorsMatchWithOnePartFarFromTheOthers) {
  // Mixed magnitudes, where the larger product swamps the smaller one.
  std::mt19937_64 rng(99);
  for (int i = 0; i < 50000; ++i) {
    const double wild = ExtremePart(rng);
    const double tame = std::ldexp(1.0 + static_cast<double>(rng() % 1000) / 7.0,
                                   static_cast<int>(rng() % 41) - 20);
    const Complex a{rng() & 1 ? wild : tame, rng() & 1 ? tame : -tame};
    const Complex b{rng() & 1 ? tame : wild, rng() & 1 ? wild : tame};
    CheckAgainstReference(a, b, rng() & 1 ? wild : tame);
    if (HasFatalFailure()) return;
  }
}

// Bitwise equality; a NaN matches a NaN of the same sign (payloads aside).
bool SameNaNBits(double actual, double expected) {
  if (std::isnan(actual) && std::isnan(expected)) {
    return std::signbit(actual) == std::signbit(expected);
  }
  return std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected);
}

// Bitwise equality, with any NaN matching any NaN.
bool SameBits(double actual, double expected) {
  return (std::isnan(actual) && std::isnan(expected)) ||
         std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected);
}

TEST(ComplexFastPath, OrdinaryValuesGivePlainDoubleResults) {
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> exponent(-150.0, 150.0);
  auto part = [&] {
    if (rng() % 10 == 0) return 0.0;
    const double magnitude = std::pow(10.0, exponent(rng));
    return rng() & 1 ? magnitude : -magnitude;
  };
  for (int i = 0; i < 100000; ++i) {
    const Complex a{part(), part()};
    const Complex b{part(), part()};
    const double x = part();
    const double den = b.re * b.re + b.im * b.im;
    const Complex m = a * b;
    const Complex q = a / b;
    const Complex s = x / b;
    ASSERT_TRUE(SameBits(m.re, a.re * b.re - a.im * b.im) &&
                SameBits(m.im, a.re * b.im + a.im * b.re) &&
                SameBits(q.re, (a.re * b.re + a.im * b.im) / den) &&
                SameBits(q.im, (a.im * b.re - a.re * b.im) / den) &&
                SameBits(s.re, (x * b.re) / den) &&
                SameBits(s.im, ((x * -1.0) * b.im) / den))
        << std::hexfloat << "a = " << a.re << " + " << a.im << "i, b = " << b.re << " + "
        << b.im << "i, x = " << x;
  }
}

TEST(ComplexNonFinite, InfinitiesAndNaNPropagateAsInPlainArithmetic) {
  // With every finite part ordinary, nothing overflows, so the plain formula
  // is the reference for infinite and NaN operands too.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double values[] = {inf, -inf, nan, 0.0, -0.0, 1.0, -2.5, 3e5};
  const auto same = SameBits;
  for (double ar : values)
    for (double ai : values)
      for (double br : values)
        for (double bi : values) {
          const Complex a{ar, ai}, b{br, bi};
          const double x = br;
          const Complex m = a * b;
          EXPECT_TRUE(same(m.re, ar * br - ai * bi) && same(m.im, ar * bi + ai * br))
              << "a * b with " << ar << ", " << ai << ", " << br << ", " << bi;
          const double den = br * br + bi * bi;
          const Complex q = a / b;
          EXPECT_TRUE(same(q.re, (ar * br + ai * bi) / den) &&
                      same(q.im, (ai * br - ar * bi) / den))
              << "a / b with " << ar << ", " << ai << ", " << br << ", " << bi;
          const Complex s = ai / b;
          EXPECT_TRUE(same(s.re, (ai * br) / den) && same(s.im, ((ai * -1.0) * bi) / den))
              << "x / b with " << ai << ", " << br << ", " << bi;
          const Complex d = a / x;
          EXPECT_TRUE(same(d.re, ar / x) && same(d.im, ai / x));
        }
}

TEST(ComplexNonFinite, ANaNOperandKeepsItsSignAsInPlainArithmetic) {
  // One NaN part, of either sign, among ordinary ones: every step of a
  // formula then meets at most that one NaN (or two copies of it), and plain
  // arithmetic hands it on with its sign, which printf shows as "nan" or
  // "-nan". The operators must give the same bits, sign of the NaN included.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double ordinary[] = {0.0, -0.0, 1.0, -2.5, 3e5};
  for (const double n : {nan, -nan}) {
    for (int at = 0; at < 4; ++at) {
      for (const double v : ordinary) {
        double parts[4] = {v, 1.5, -v, 0.25};
        parts[at] = n;
        // Volatile, so that the expected values are computed at run time
        // like the operators' own.
        volatile double ar = parts[0], ai = parts[1], br = parts[2], bi = parts[3];
        const Complex a{ar, ai}, b{br, bi};
        const Complex m = a * b;
        EXPECT_TRUE(SameNaNBits(m.re, ar * br - ai * bi) && SameNaNBits(m.im, ar * bi + ai * br))
            << "a * b, NaN at " << at << ", " << v;
        const double den = br * br + bi * bi;
        const Complex q = a / b;
        EXPECT_TRUE(SameNaNBits(q.re, (ar * br + ai * bi) / den) &&
                    SameNaNBits(q.im, (ai * br - ar * bi) / den))
            << "a / b, NaN at " << at << ", " << v;
        const Complex s = ai / b;
        EXPECT_TRUE(SameNaNBits(s.re, (ai * br) / den) &&
                    SameNaNBits(s.im, ((ai * -1.0) * bi) / den))
            << "x / b, NaN at " << at << ", " << v;
      }
    }
  }
}

}  // namespace
