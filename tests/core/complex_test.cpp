// Complex arithmetic: exact results of the twelve operators, the sign of
// zero, IEEE failure values, p / p == 1 + 0i, and the wide-exponent cases.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <random>

#include "core/complex.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Exposes the sign of a zero, which == hides because 0.0 == -0.0.
std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Bitwise equality, so that +0.0 and -0.0 differ; any NaN matches any NaN.
::testing::AssertionResult SameDouble(double actual, double expected) {
  // Checked before the bits, because NaNs can differ in sign and payload without the difference
  // mattering here.
  if (std::isnan(expected) && std::isnan(actual)) return ::testing::AssertionSuccess();
  if (Bits(actual) == Bits(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << std::hexfloat << actual << " (bits " << std::hex << Bits(actual)
         << ") instead of " << std::hexfloat << expected << " (bits " << std::hex
         << Bits(expected) << ")";
}

// One operator call with the exact parts it must give. The call is a captureless lambda stored as
// a function pointer, so the arithmetic runs inside the test and not while the table is
// initialised.
struct ArithmeticCase {
  const char* label;
  Complex (*compute)();
  double re;
  double im;
};

// The zero signs tell the mixed operators apart from a promotion of the double to Complex. (1-2i)
// * -0 must have real part -0, but multiplying by (-0+0i) would give -0 - (-0) = +0. In the same
// way 3 / (3+0i) has imaginary part -0, whereas (1+0i) / (3+0i) gives +0 from 0*3 - 1*0. Keep
// those signs when editing a row.
const ArithmeticCase kArithmeticCases[] = {
    // a + x, x + a: the imaginary part of a passes through, sign and all.
    {"(1+2i) + 0.5", [] { return Complex{1, 2} + 0.5; }, 1.5, 2},
    {"(1-0i) + 2", [] { return Complex{1, -0.0} + 2.0; }, 3, -0.0},
    {"0.5 + (1+2i)", [] { return 0.5 + Complex{1, 2}; }, 1.5, 2},
    {"2 + (1-0i)", [] { return 2.0 + Complex{1, -0.0}; }, 3, -0.0},
    {"-0 + (-0-0i)", [] { return -0.0 + Complex{-0.0, -0.0}; }, -0.0, -0.0},
    // a + b
    {"(1+2i) + (3-5i)", [] { return Complex{1, 2} + Complex{3, -5}; }, 4, -3},
    {"(-0-0i) + (-0-0i)", [] { return Complex{-0.0, -0.0} + Complex{-0.0, -0.0}; }, -0.0, -0.0},
    {"(-0-0i) + (0+0i)", [] { return Complex{-0.0, -0.0} + Complex{}; }, 0.0, 0.0},
    {"(0.1+0i) + (0.2+0i)", [] { return Complex{0.1, 0} + Complex{0.2, 0}; }, 0.30000000000000004, 0},
    // a - x
    {"(1+2i) - 0.5", [] { return Complex{1, 2} - 0.5; }, 0.5, 2},
    {"(1-0i) - 1", [] { return Complex{1, -0.0} - 1.0; }, 0.0, -0.0},
    // x - a: the imaginary part is 0.0 - a.im, never -0.0 from a zero.
    {"5 - (2+0i)", [] { return 5.0 - Complex{2, 0}; }, 3, 0.0},
    {"5 - (2-0i)", [] { return 5.0 - Complex{2, -0.0}; }, 3, 0.0},
    {"1 - (2+3i)", [] { return 1.0 - Complex{2, 3}; }, -1, -3},
    {"-0 - (0+0i)", [] { return -0.0 - Complex{}; }, -0.0, 0.0},
    // a - b
    {"(1+2i) - (1+2i)", [] { return Complex{1, 2} - Complex{1, 2}; }, 0.0, 0.0},
    {"(-0-0i) - (0+0i)", [] { return Complex{-0.0, -0.0} - Complex{}; }, -0.0, -0.0},
    {"(3+4i) - (1-1i)", [] { return Complex{3, 4} - Complex{1, -1}; }, 2, 5},
    // a * x, x * a
    {"(1+2i) * 3", [] { return Complex{1, 2} * 3.0; }, 3, 6},
    {"(1-2i) * -0", [] { return Complex{1, -2} * -0.0; }, -0.0, 0.0},
    {"3 * (1+2i)", [] { return 3.0 * Complex{1, 2}; }, 3, 6},
    {"-0 * (1-2i)", [] { return -0.0 * Complex{1, -2}; }, -0.0, 0.0},
    {"(1+1i) * inf", [] { return Complex{1, 1} * kInf; }, kInf, kInf},
    {"(0+1i) * inf", [] { return Complex{0, 1} * kInf; }, kNaN, kInf},
    // a * b
    {"(1+2i) * (3-1i)", [] { return Complex{1, 2} * Complex{3, -1}; }, 5, 5},
    {"(1+1i) * (1+1i)", [] { return Complex{1, 1} * Complex{1, 1}; }, 0.0, 2},
    {"(0+1i) * (0+1i)", [] { return Complex{0, 1} * Complex{0, 1}; }, -1, 0.0},
    {"(-0+0i) * (1+0i)", [] { return Complex{-0.0, 0} * Complex{1, 0}; }, -0.0, 0.0},
    // re: -0 - (-0) is +0; im: -0 + -0 is -0.
    {"(-0-0i) * (1+0i)", [] { return Complex{-0.0, -0.0} * Complex{1, 0}; }, 0.0, -0.0},
    {"(2+3i) * (4+5i)", [] { return Complex{2, 3} * Complex{4, 5}; }, -7, 22},
    // a / x
    {"(1+2i) / 2", [] { return Complex{1, 2} / 2.0; }, 0.5, 1},
    {"(1+0i) / 3", [] { return Complex{1, 0} / 3.0; }, 1.0 / 3.0, 0.0},
    {"(1-2i) / 0", [] { return Complex{1, -2} / 0.0; }, kInf, -kInf},
    {"(1+0i) / 0", [] { return Complex{1, 0} / 0.0; }, kInf, kNaN},
    {"(1+1i) / -0", [] { return Complex{1, 1} / -0.0; }, -kInf, -kInf},
    // x / b
    {"1 / (0+2i)", [] { return 1.0 / Complex{0, 2}; }, 0.0, -0.5},
    {"2 / (1+1i)", [] { return 2.0 / Complex{1, 1}; }, 1, -1},
    {"0 / (1+1i)", [] { return 0.0 / Complex{1, 1}; }, 0.0, -0.0},
    {"-0 / (1+1i)", [] { return -0.0 / Complex{1, 1}; }, -0.0, 0.0},
    {"1 / (0+0i)", [] { return 1.0 / Complex{}; }, kNaN, kNaN},
    {"3 / (3+0i)", [] { return 3.0 / Complex{3, 0}; }, 1, -0.0},
    // a / b: one rounding per step of the textbook formula.
    {"(0+2i) / (1+1i)", [] { return Complex{0, 2} / Complex{1, 1}; }, 1, 1},
    {"(3+4i) / (3+4i)", [] { return Complex{3, 4} / Complex{3, 4}; }, 1, 0.0},
    {"(0.1+0.7i) / (0.1+0.7i)", [] { return Complex{0.1, 0.7} / Complex{0.1, 0.7}; }, 1, 0.0},
    {"(1+0i) / (0+1i)", [] { return Complex{1, 0} / Complex{0, 1}; }, 0.0, -1},
    {"(1+0i) / (3+0i)", [] { return Complex{1, 0} / Complex{3, 0}; }, 1.0 / 3.0, 0.0},
    {"(1+1i) / (0+0i)", [] { return Complex{1, 1} / Complex{}; }, kNaN, kNaN},
    {"(0+0i) / (0+0i)", [] { return Complex{} / Complex{}; }, kNaN, kNaN},
    // -0*1 + 0*0 is +0: the formula, not a part-wise quotient.
    {"(-0+0i) / (1+0i)", [] { return Complex{-0.0, 0} / Complex{1, 0}; }, 0.0, 0.0},
    // The textbook formula, not a scaled one: (1+1i)/(1+1i) computes
    // (1*1 + 1*1) / 2 and (1*1 - 1*1) / 2.
    {"(1+1i) / (1+1i)", [] { return Complex{1, 1} / Complex{1, 1}; }, 1, 0.0},
    {"(1+2i) / (3+4i)", [] { return Complex{1, 2} / Complex{3, 4}; }, 11.0 / 25.0, 2.0 / 25.0},
};

class ArithmeticTable : public ::testing::TestWithParam<ArithmeticCase> {};

// Both checks are EXPECT, so a wrong real part does not hide the result for the imaginary part.
TEST_P(ArithmeticTable, ExactParts) {
  const ArithmeticCase& c = GetParam();
  const Complex result = c.compute();
  EXPECT_TRUE(SameDouble(result.re, c.re)) << c.label << ": real part";
  EXPECT_TRUE(SameDouble(result.im, c.im)) << c.label << ": imaginary part";
}

// ValuesIn makes a separate test of each row, so a new operator case needs only a new table entry.
INSTANTIATE_TEST_SUITE_P(Operators, ArithmeticTable, ::testing::ValuesIn(kArithmeticCases));

TEST(ComplexValue, DefaultIsPositiveZeroEvenOverGarbage) {
  // Default-initialise into dirty memory: the zeros must come from the type.
  alignas(Complex) unsigned char raw[sizeof(Complex)];
  // The fill pattern is non-zero in each byte, so a constructor that left a part untouched would
  // be caught below.
  std::memset(raw, 0xA5, sizeof raw);
  // No parentheses after the type: with them, a type lacking its own initialisers would be
  // value-initialised to zero and the test would pass for the wrong reason.
  const Complex* value = new (raw) Complex;
  // Comparing bits with 0 also rules out -0.0, whose sign bit is set.
  EXPECT_EQ(Bits(value->re), 0u);
  EXPECT_EQ(Bits(value->im), 0u);
  // Placement new took no memory from the heap, so the object is destroyed explicitly and never
  // deleted.
  value->~Complex();
}

TEST(ComplexValue, SetOverwritesBothPartsAndReturnsItself) {
  Complex value;
  Complex& returned = value.set(1.0, 0.0);
  EXPECT_EQ(&returned, &value);
  EXPECT_TRUE(SameDouble(value.re, 1.0));
  EXPECT_TRUE(SameDouble(value.im, 0.0));
  // The second set reaches value only if the first returns a reference. A returned copy would take
  // the 2.5 and -3 and leave value at -0 and infinity.
  value.set(-0.0, kInf).set(2.5, -3.0);
  EXPECT_TRUE(SameDouble(value.re, 2.5));
  EXPECT_TRUE(SameDouble(value.im, -3.0));
}

TEST(ComplexValue, OperatorsLeaveTheirOperandsAlone) {
  const Complex a{1, 2};
  // These parts lie outside the safe range of 2^-511 to 2^511, so the operators are tried on
  // operands that plain double arithmetic could not handle reliably.
  const Complex b{1e300, 1e-300};
  (void)(a * b);
  (void)(a / b);
  (void)(3.0 / b);
  EXPECT_TRUE(SameDouble(a.re, 1) && SameDouble(a.im, 2));
  EXPECT_TRUE(SameDouble(b.re, 1e300) && SameDouble(b.im, 1e-300));
}

// A finite non-zero double with a random sign, mantissa and exponent anywhere
// from the subnormals up to the largest binade, or zero now and then.
double RandomPart(std::mt19937_64& rng, bool allowZero) {
  // The mask keeps the sign bit and the 52 mantissa bits and clears the 11 exponent bits, which
  // are filled in below.
  std::uint64_t bits = rng() & 0x800FFFFFFFFFFFFFull;
  // The remainder stops at 2046 because exponent field 2047 encodes infinity and NaN.
  const std::uint64_t exponent = rng() % 2047;  // 0 (subnormal) .. 2046
  bits |= exponent << 52;
  double x = std::bit_cast<double>(bits);
  // A zero can also arise by itself, from exponent 0 with an empty mantissa; it then gets a
  // freshly drawn sign. With allowZero about one value in eight is replaced by a zero.
  if (x == 0.0 || (allowZero && rng() % 8 == 0)) x = (rng() & 1) ? 0.0 : -0.0;
  return x;
}

TEST(ComplexDivision, ValueOverItselfIsExactlyOneOverTheWholeRange) {
  // The fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937_64 rng(20261220);
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    // Braces evaluate their elements from left to right, so the real part is drawn first and the
    // sequence does not depend on the compiler.
    const Complex p{RandomPart(rng, true), RandomPart(rng, true)};
    // Zero over zero is NaN, not one. Both parts are zero in roughly one pair in 64.
    if (p.re == 0.0 && p.im == 0.0) continue;
    const Complex q = p / p;
    // The identity can be exact because numerator and divisor are the same sum of squares, and the
    // imaginary numerator subtracts two equal products, giving +0. ASSERT stops at the first
    // failure instead of printing up to 200000 of them.
    ASSERT_TRUE(SameDouble(q.re, 1.0) && SameDouble(q.im, 0.0))
        << std::hexfloat << "p = " << p.re << " + " << p.im << "i gives " << q.re
        << " + " << q.im << "i";
    ++checked;
  }
  // Guards against a generator that yields mostly zeros and leaves little tested. About 197000 of
  // the 200000 pairs should survive the skip.
  EXPECT_GT(checked, 150000);
}

TEST(ComplexDivision, ValueOverItselfAtTheRangeBoundaries) {
  // Besides the limits of double, the list straddles both ends of the safe range: 2^511 is the
  // first value above it and 2^-511 the smallest non-zero value inside, each paired with its
  // neighbour across the edge. 1.34e154 has a square just below the largest double, so two such
  // squares overflow when added; the square of 1.49e-154 falls just below the smallest normal
  // double.
  const double parts[] = {std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::denorm_min(),
                          0x1p511,
                          0x1.fffffffffffffp510,
                          0x1p-511,
                          0x1.fffffffffffffp-512,
                          1.34e154,
                          1.49e-154,
                          1.0};
  for (double re : parts) {
    for (double im : parts) {
      // Negated parts and values on either axis are covered too. No listed part is zero, so p is
      // never 0 + 0i and needs no skip.
      for (const Complex p : {Complex{re, im}, Complex{-re, im}, Complex{re, 0.0},
                              Complex{0.0, -im}}) {
        const Complex q = p / p;
        // EXPECT lets the loops go on, so one run reports each failing combination.
        EXPECT_TRUE(SameDouble(q.re, 1.0) && SameDouble(q.im, 0.0))
            << std::hexfloat << "p = " << p.re << " + " << p.im << "i";
      }
    }
  }
}

TEST(ComplexWideRange, QuotientOfHugeRealsIsExactlyOne) {
  // In plain doubles 1e200 squared overflows, and the quotient would become infinity over
  // infinity, which is NaN.
  const Complex q = Complex{1e200, 0} / Complex{1e200, 0};
  EXPECT_TRUE(SameDouble(q.re, 1.0));
  EXPECT_TRUE(SameDouble(q.im, 0.0));
}

TEST(ComplexWideRange, ReciprocalOfTinyValueIsFinite) {
  // The exact value is (1 - i) / 2e-200, or 5e199 - 5e199i. The squares, near 1e-400, would vanish
  // in plain doubles and leave a zero divisor.
  const Complex q = 1.0 / Complex{1e-200, 1e-200};
  ASSERT_TRUE(std::isfinite(q.re) && std::isfinite(q.im));
  // 1e-200 has no exact binary form, so a few units in the last place are tolerated here instead
  // of comparing bits.
  EXPECT_DOUBLE_EQ(q.re, 5e199);
  EXPECT_DOUBLE_EQ(q.im, -5e199);
  // The same through the Complex / Complex operator.
  const Complex r = Complex{1, 0} / Complex{1e-200, 1e-200};
  EXPECT_DOUBLE_EQ(r.re, 5e199);
  EXPECT_DOUBLE_EQ(r.im, -5e199);
}

TEST(ComplexWideRange, ProductBeyondTheRangeIsStillInfinite) {
  // The extra range serves intermediates only. Here the true result is 1e310 in both parts, above
  // the largest double of about 1.8e308, so it must still round to infinity.
  const Complex p = Complex{1e300, 1e300} * Complex{1e10, 0};
  EXPECT_TRUE(SameDouble(p.re, kInf));
  EXPECT_TRUE(SameDouble(p.im, kInf));
}

TEST(ComplexWideRange, TinySquaresDoNotUnderflowTheDivisor) {
  // Plain doubles would square 1e-170 to zero and divide 0 by 0.
  const Complex q = Complex{3e-170, 4e-170} / Complex{1e-170, 0};
  // The numerators 3e-340 and 4e-340 and the divisor 1e-340 all lie below the smallest subnormal,
  // yet their ratios are the ordinary numbers 3 and 4.
  EXPECT_DOUBLE_EQ(q.re, 3.0);
  EXPECT_DOUBLE_EQ(q.im, 4.0);
  // A product that lands back in range from two far-apart parts.
  const Complex p = Complex{1e200, 0} * Complex{1e-200, 1e-250};
  // The real part is 1e200 * 1e-200 = 1 and the imaginary part 1e200 * 1e-250 = 1e-50. The factors
  // are outside the safe range although both results are well inside it.
  EXPECT_DOUBLE_EQ(p.re, 1.0);
  EXPECT_DOUBLE_EQ(p.im, 1e-50);
}

}  // namespace
