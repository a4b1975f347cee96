// Systems typed with fractions and long decimals: Solve reduces the values
// as typed, not their doubles; and the double the reading gives a fraction
// is the one nearest to its exact value, checked against FLINT's rounding.

#include <gtest/gtest.h>

#include <flint/fmpq.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/number_parsing.h"
#include "exact/flint_handles.h"
#include "exact/nearest_double.h"
#include "exact_test_support.h"

namespace {

// --- Solving what was typed -----------------------------------------------------

struct TypedPart {
  const char* re;
  const char* im = "0";
};
using TypedSystem = std::vector<std::vector<TypedPart>>;

// Each part stored as a part box stores it: its double, and its exact value
// where the double does not hold it.
void EnterTyped(EquationStore& store, const TypedSystem& system) {
  const int n = static_cast<int>(system.size());
  for (int e = 0; e < n; ++e) {
    for (int t = 0; t <= n; ++t) {
      const std::optional<NumberReading> re = ReadNumber(system[e][t].re);
      const std::optional<NumberReading> im = ReadNumber(system[e][t].im);
      ASSERT_TRUE(re && im);
      store.enteredRe[e][t] = re->value;
      store.enteredIm[e][t] = im->value;
      store.enteredExact.Set(e, t, CellPart::kRe, re->exact);
      store.enteredExact.Set(e, t, CellPart::kIm, im->exact);
      store.matrixA[e][t].set(re->value, im->value);
    }
  }
  store.solvedN = n;
}

struct TypedCase {
  const char* name;
  TypedSystem system;
  const char* box;
  std::string fractions;
};

std::ostream& operator<<(std::ostream& out, const TypedCase& c) { return out << c.name; }

class TypedFractions : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedFractions, AreSolvedForTheValuesAsTyped) {
  const TypedCase& c = GetParam();
  auto store = solver_test::NewStore();
  EnterTyped(*store, c.system);
  const int n = static_cast<int>(c.system.size());
  const std::optional<ExactSolution> exact = SolveSystemExactly(*store, n);
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->FractionText(), c.fractions);
  EXPECT_EQ(solver_test::Show(*store, n).box, c.box);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, TypedFractions,
    testing::Values(
        // (1/3)x[1] + (1/6)x[2] = 1/7, (1/6)x[1] + (1/7)x[2] = 1/3.
        TypedCase{"ThirdsSixthsSevenths",
                  {{{"1/3"}, {"1/6"}, {"1/7"}}, {{"1/6"}, {"1/7"}, {"1/3"}}},
                  "x[1] = -1.771429\r\nx[2] = 4.4\r\n",
                  "x[1] = -62/35\nx[2] = 22/5\n"},
        // The double of 0.10000000000000001 is that of 0.1; the answer is
        // that of the digits typed, whose nearest double is below 10.
        TypedCase{"DigitsBeyondADouble",
                  {{{"0.10000000000000001"}, {"1"}}},
                  "x[1] = 10.000000\r\n",
                  "x[1] = 100000000000000000/10000000000000001\n"},
        // Fractions and decimals in one equation, a complex fraction.
        TypedCase{"FractionsBesideDecimals",
                  {{{"1/3"}, {"0.5"}, {"1"}}, {{"0.25"}, {"1/7"}, {"2"}}},
                  "x[1] = 11.076923\r\nx[2] = -5.384615\r\n",
                  "x[1] = 144/13\nx[2] = -70/13\n"},
        TypedCase{"ComplexFraction",
                  {{{"1/3", "1/7"}, {"1"}}},
                  "x[1] = 2.534483-1.086207i\r\n",
                  "x[1] = (147-63i)/58\n"},
        // Exponents and a denominator of 40 digits within one row.
        TypedCase{"LongDenominatorAndExponents",
                  {{{"1e-300/3"}, {"2/1234567890123456789012345678901234567890"}, {"0"}},
                   {{"0"}, {"1e300/7"}, {"1"}}},
                  "x[1] = -3.402000e-38\r\nx[2] = 7.000000e-300\r\n",
                  "x[1] = -7/205761315020576131502057613150205761315\n"
                  "x[2] = 7/1" + std::string(300, '0') + "\n"}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST(TypedFractionsSolve, AnExactValueCountsOnlyBesideItsDouble) {
  // 1/3 typed, then the double alone overwritten with 0.5 by a writer that
  // left the exact value behind: the reduction takes the double.
  auto store = solver_test::NewStore();
  EnterTyped(*store, {{{"1/3"}, {"1"}}});
  store->enteredRe[0][0] = 0.5;
  store->matrixA[0][0].set(0.5, 0.0);
  const std::optional<ExactSolution> exact = SolveSystemExactly(*store, 1);
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->FractionText(), "x[1] = 2\n");
}

// --- The double of a fraction ---------------------------------------------------

// A decimal text built from digits and its exact value beside it.
struct DecimalText {
  std::string text;
  Fmpz num;  // value = num / den
  Fmpz den;
};

DecimalText RandomDecimal(std::mt19937_64& rng, int maxDigits, bool nonZero) {
  std::uniform_int_distribution<int> length(1, maxDigits), digit(0, 9), exponent(-40, 40), coin(0, 1);
  DecimalText out;
  std::string digits;
  const int n = length(rng);
  for (int i = 0; i < n; ++i) digits.push_back(char('0' + digit(rng)));
  if (nonZero && digits.find_first_not_of('0') == std::string::npos) digits.back() = '7';
  std::uniform_int_distribution<int> point(0, n);
  const int at = point(rng);
  const int e = coin(rng) ? exponent(rng) : 0;
  const bool negative = coin(rng);
  out.text = (negative ? "-" : "") + digits.substr(0, std::size_t(at)) + "." +
             digits.substr(std::size_t(at)) + (e != 0 ? "e" + std::to_string(e) : "");
  fmpz_set_str(out.num.get(), digits.c_str(), 10);
  if (negative) fmpz_neg(out.num.get(), out.num.get());
  const int scale = e - (n - at);
  Fmpz power;
  fmpz_set_ui(power.get(), 10);
  fmpz_pow_ui(power.get(), power.get(), static_cast<ulong>(scale < 0 ? -scale : scale));
  fmpz_one(out.den.get());
  fmpz_mul(scale < 0 ? out.den.get() : out.num.get(), scale < 0 ? out.den.get() : out.num.get(),
           power.get());
  return out;
}

// The exact value of what the reading kept, or of the double's shortest
// decimal where it kept nothing.
void ValueOf(const NumberReading& reading, fmpq_t out) {
  Fmpz num, den, power;
  long long exponent = 0;
  if (reading.exact) {
    fmpz_set_str(num.get(), reading.exact->numerator.c_str(), 10);
    if (reading.exact->negative) fmpz_neg(num.get(), num.get());
    fmpz_set_str(den.get(), reading.exact->denominator.c_str(), 10);
    exponent = reading.exact->exponent;
  } else {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, reading.value, std::chars_format::scientific).ptr;
    std::string digits;
    const char* c = text;
    for (; c != end && *c != 'e'; ++c) {
      if (*c >= '0' && *c <= '9') digits.push_back(*c);
    }
    int e = 0;
    std::from_chars(c + 1 + (c[1] == '+'), end, e);
    fmpz_set_str(num.get(), digits.c_str(), 10);
    if (reading.value < 0) fmpz_neg(num.get(), num.get());
    fmpz_one(den.get());
    exponent = e - static_cast<long long>(digits.size() - 1);
  }
  fmpz_set_ui(power.get(), 10);
  fmpz_pow_ui(power.get(), power.get(), static_cast<ulong>(exponent < 0 ? -exponent : exponent));
  fmpz_mul(exponent < 0 ? den.get() : num.get(), exponent < 0 ? den.get() : num.get(), power.get());
  fmpq_set_fmpz_frac(out, num.get(), den.get());
}

// Checks the reading of p/q against the exact quotient: the double is the
// nearest one, and what it keeps is the value itself.
void ExpectExactQuotient(const std::string& text, const fmpz* num, const fmpz* den) {
  SCOPED_TRACE(text);
  fmpq_t expected, got;
  fmpq_init(expected);
  fmpq_init(got);
  fmpq_set_fmpz_frac(expected, num, den);  // canonical: den > 0
  const std::optional<NumberReading> reading = ReadNumber(text);
  const double nearest = NearestDouble(fmpq_numref(expected), fmpq_denref(expected));
  if (!std::isfinite(nearest)) {
    EXPECT_EQ(reading, std::nullopt);
  } else {
    ASSERT_TRUE(reading);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(std::fabs(reading->value)),
              std::bit_cast<std::uint64_t>(std::fabs(nearest)));
    if (!fmpq_is_zero(expected)) {  // a zero's sign is that of p times q's, as in IEEE
      EXPECT_EQ(std::signbit(reading->value), fmpq_sgn(expected) < 0);
      ValueOf(*reading, got);
      EXPECT_TRUE(fmpq_equal(got, expected));
    }
  }
  fmpq_clear(expected);
  fmpq_clear(got);
}

TEST(FractionDouble, IsTheNearestToTheExactQuotient) {
  std::mt19937_64 rng(13);
  for (int i = 0; i < 3000; ++i) {
    // Denominators mostly within the 37 digits that divide exactly, some beyond.
    const DecimalText p = RandomDecimal(rng, 45, false);
    const DecimalText q = RandomDecimal(rng, i % 5 == 0 ? 60 : 30, true);
    Fmpz num, den;
    fmpz_mul(num.get(), p.num.get(), q.den.get());
    fmpz_mul(den.get(), p.den.get(), q.num.get());
    ExpectExactQuotient(p.text + "/" + q.text, num.get(), den.get());
  }
}

TEST(FractionDouble, RoundsHalfwayAndSubnormalQuotientsToEven) {
  const struct {
    const char* text;
    std::string num;
    std::string den;
  } cases[] = {
      {"9007199254740993/9007199254740992", "9007199254740993", "9007199254740992"},  // 1 + 2^-53
      {"9007199254740995/9007199254740992", "9007199254740995", "9007199254740992"},  // 1 + 3 * 2^-53
      {"90071992547409930000000000001/90071992547409920000000000000", "90071992547409930000000000001",
       "90071992547409920000000000000"},
      {"1e-320/3", "1", "3" + std::string(320, '0')},
      {"5e-324/2", "5", "2" + std::string(324, '0')},
      {"2.4703282292062328e-324/1", "24703282292062328", "1" + std::string(340, '0')},
      {"1.7976931348623158e308/1", "17976931348623158" + std::string(292, '0'), "1"},
      {"1.7976931348623159e308/1", "17976931348623159" + std::string(292, '0'), "1"},
      {"1/7e-308", "1" + std::string(308, '0'), "7"},
  };
  for (const auto& c : cases) {
    Fmpz num, den;
    fmpz_set_str(num.get(), c.num.c_str(), 10);
    fmpz_set_str(den.get(), c.den.c_str(), 10);
    ExpectExactQuotient(c.text, num.get(), den.get());
  }
}

}  // namespace
