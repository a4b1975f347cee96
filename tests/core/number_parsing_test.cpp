/*
 * Holds the readers of typed numbers to tables of texts and expected results: whole numbers,
 * decimals, fractions, and the folding of full-width characters into ASCII. An empty optional
 * stands for a refused text, so a refusal can't be mistaken for zero. The ReadNumber tables run
 * the same texts through ParseNumber as well, which ties both readers to one value and one set of
 * refusals. The tests are independent of each other except for the C numeric locale, which one of
 * them changes and puts back.
 */
#include "core/number_parsing.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

struct IntegerCase {
  const char* text;
  std::optional<int> expected;
};

// Spaces, tabs and the ideographic space may surround the number, but a leading newline is
// refused. A sign must be single and touch its digits, so "- 1" and "+-1" fail. Out-of-range
// values are refused, not wrapped or clamped: 2147483647 reads, 2147483648 doesn't.
TEST(ParseInteger, AcceptsAndRejectsAsTheBoxesRead) {
  const IntegerCase cases[] = {
      {"1", 1},
      {"100", 100},
      {"0", 0},
      {"-7", -7},
      {"+42", 42},
      {"  12  ", 12},
      {"\t5\t", 5},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"1 2", std::nullopt},
      {"- 1", std::nullopt},
      {"+-1", std::nullopt},
      {"1.0", std::nullopt},
      {"1e2", std::nullopt},
      {"0x10", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"\n1", std::nullopt},
      // Full-width forms typed by an input method.
      {"１００", 100},
      {"－３", -3},
      {"＋３", 3},
      {"\u3000５\u3000", 5},
      {"1０", 10},
      {"１．０", std::nullopt},
      {"ｎ", std::nullopt},
      // The minus signs of input methods: the long vowel mark, the minus sign.
      {"ー1", -1},
      {"ー１００", -100},
      {"−７", -7},
      {"ーー1", std::nullopt},
      {"1ー", std::nullopt},
      {"１。", std::nullopt},
  };
  for (const IntegerCase& c : cases) {
    // Comparing optionals checks presence and value at once: nullopt equals only nullopt, so a
    // wrongly accepted "0x10" fails here whatever number it gave.
    EXPECT_EQ(ParseInteger(c.text), c.expected) << "text: \"" << c.text << '"';
  }
}

struct NumberCase {
  const char* text;
  std::optional<double> expected;
};

// One side of the point may be empty, but not both: ".5" and "5." read, "." doesn't. An exponent
// needs digits before it and a whole number after it. The words and hexadecimal forms that strtod
// would take, such as "inf" and "0x1p3", are refused.
TEST(ParseNumber, AcceptsAndRejectsAsTheBoxesRead) {
  const NumberCase cases[] = {
      {"0", 0.0},
      {"1", 1.0},
      {"-2.5", -2.5},
      {"+2.5", 2.5},
      {".5", 0.5},
      {"5.", 5.0},
      {"1.23456789", 1.23456789},
      {"1e3", 1000.0},
      {"1E3", 1000.0},
      {"1e+3", 1000.0},
      {"2.5e-3", 0.0025},
      {".5e1", 5.0},
      {"  3  ", 3.0},
      {"\t-1\t", -1.0},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"1e309", std::nullopt},   // beyond double
      {"-1e309", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {".", std::nullopt},
      {"-.", std::nullopt},
      {"e5", std::nullopt},
      {".e5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1e1.5", std::nullopt},
      {"1..2", std::nullopt},
      {"1.2.3", std::nullopt},
      {"--1", std::nullopt},
      {"1-", std::nullopt},
      {"1 e5", std::nullopt},
      {"inf", std::nullopt},
      {"-inf", std::nullopt},
      {"infinity", std::nullopt},
      {"nan", std::nullopt},
      {"NaN", std::nullopt},
      {"0x1p3", std::nullopt},
      {"0x10", std::nullopt},
      {"1,5", std::nullopt},  // the decimal point is '.' whatever the locale
      {"1d", std::nullopt},
      {"1f", std::nullopt},
      // Full-width forms.
      {"１．５", 1.5},
      {"－２", -2.0},
      {"＋２", 2.0},
      {"１ｅ２", 100.0},
      {"１Ｅ－２", 0.01},
      {"\u3000７\u3000", 7.0},
      {"1．5", 1.5},
      {"１，５", std::nullopt},
      {"１ｘ", std::nullopt},
      // What a Japanese input method types for minus and for the point.
      {"ー２。５", -2.5},
      {"−2.5", -2.5},
      {"。５", 0.5},
      {"3。", 3.0},
      {"1e−3", 0.001},
      {"１ｅー２", 0.01},
      {"＋ー1", std::nullopt},
      {"1ー2", std::nullopt},
      {"1。2。3", std::nullopt},
      {"。", std::nullopt},
      {"ー", std::nullopt},
      {"1、5", std::nullopt},  // the ideographic comma is no point
  };
  for (const NumberCase& c : cases) {
    const std::optional<double> got = ParseNumber(c.text);
    // ASSERT leaves the test at the first row whose acceptance is wrong, because the comparison
    // below dereferences both optionals.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << "text: \"" << c.text << '"';
    if (got) {
      // The comparison is exact, without tolerance, so a reader that is off by one unit in the
      // last place fails.
      EXPECT_EQ(*got, *c.expected) << "text: \"" << c.text << '"';
    }
  }
}

TEST(ParseNumber, KeepsTheSignOfZero) {
  const std::optional<double> negativeZero = ParseNumber("-0");
  ASSERT_TRUE(negativeZero);
  // -0.0 == 0.0 holds, so only the sign bit can show that the minus was kept.
  EXPECT_TRUE(std::signbit(*negativeZero));
}

// Range is treated unevenly at the two ends: a text too large for a double, such as "1e309", is
// refused, while one too small is accepted and rounds towards zero with its sign.
TEST(ParseNumber, RoundsTooSmallNumbersAsUsual) {
  // Below the smallest normal double: a subnormal, then zero.
  const std::optional<double> subnormal = ParseNumber("4.9406564584124654e-324");
  ASSERT_TRUE(subnormal);
  EXPECT_EQ(*subnormal, std::numeric_limits<double>::denorm_min());
  const std::optional<double> zero = ParseNumber("1e-400");
  ASSERT_TRUE(zero);
  EXPECT_EQ(*zero, 0.0);
  const std::optional<double> negative = ParseNumber("-1e-400");
  ASSERT_TRUE(negative);
  EXPECT_TRUE(std::signbit(*negative));
}

TEST(ParseNumber, RoundsLongDigitStringsCorrectly) {
  // Nearest double to 0.1, written with many more digits than needed.
  EXPECT_EQ(ParseNumber("0.1000000000000000055511151231257827021181583404541015625"), 0.1);
  // A long run of digits that only the last one decides.
  std::string many = "1." + std::string(400, '0') + "1";
  // Doubles just above 1 are 2^-52 apart, about 2.2e-16. The final digit adds only 10^-401, far
  // less than half that step, so the nearest double is 1.0.
  EXPECT_EQ(ParseNumber(many), 1.0);
  std::string huge(400, '9');
  EXPECT_EQ(ParseNumber(huge), std::nullopt);  // 1e400 overflows
}

TEST(ParseNumber, IgnoresTheProgramLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied into a string because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string saved = old != nullptr ? old : "C";
  // A locale with a decimal comma, when the system has one.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
      std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr) {
    // strtod follows LC_NUMERIC and would stop at the point here. EXPECT rather than ASSERT keeps
    // the test running on to the restore below.
    EXPECT_EQ(ParseNumber("2.5"), 2.5);
    EXPECT_EQ(ParseNumber("2,5"), std::nullopt);
  }
  // The locale belongs to the whole process, so leaving it changed would reach the tests that run
  // afterwards.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// --- Fractions and long decimals, exactly --------------------------------------

ExactNumber Exact(bool negative, const char* numerator, const char* denominator, long long exponent) {
  // The value is numerator / denominator * 10^exponent, with the sign apart and the digits as
  // text, so their count has no limit. For -2.5/7 that is 25/7 * 10^-1, negative.
  return ExactNumber{negative, numerator, denominator, exponent};
}

struct ExactCase {
  std::string text;
  double value;
  std::optional<ExactNumber> exact;  // none where the double's shortest decimal is the value
};

// Trailing zeros move into the exponent, but common factors stay: 700/0.21 is 7*10^2 over
// 21*10^-2, hence 7/21 with exponent 4. 9007199254740993 is 2^53 + 1, halfway between two doubles;
// it rounds to the even one, ending in 992, so its typed digits are kept as the exact value.
TEST(ReadNumber, ReadsFractionsAndLongDecimalsExactly) {
  // This has 401 decimals, so the exact value expected below is a 402-digit numerator with
  // exponent -401.
  const std::string longOne = "1." + std::string(400, '0') + "1";
  // The operands of each division below are doubles exactly, so the IEEE
  // quotient is the correctly rounded one.
  const ExactCase cases[] = {
      {"1/3", 1.0 / 3.0, Exact(false, "1", "3", 0)},
      {"-2.5/7", -2.5 / 7.0, Exact(true, "25", "7", -1)},
      {"1e3/3", 1000.0 / 3.0, Exact(false, "1", "3", 3)},
      {"22/7", 22.0 / 7.0, Exact(false, "22", "7", 0)},
      {"0.1/3", 1.0 / 30.0, Exact(false, "1", "3", -1)},
      {"1/-3", -1.0 / 3.0, Exact(true, "1", "3", 0)},
      {"-1/-3", 1.0 / 3.0, Exact(false, "1", "3", 0)},
      {" 1 / 3 ", 1.0 / 3.0, Exact(false, "1", "3", 0)},
      {"１／３", 1.0 / 3.0, Exact(false, "1", "3", 0)},
      {"ー２。５／７", -2.5 / 7.0, Exact(true, "25", "7", -1)},
      {"700/0.21", 70000.0 / 21.0, Exact(false, "7", "21", 4)},
      // A quotient whose digits end is a decimal.
      {"1/4", 0.25, std::nullopt},
      {"3/3", 1.0, std::nullopt},
      {"-1/8e2", -0.00125, std::nullopt},
      {"1e-400/1e-400", 1.0, std::nullopt},
      {"1e400/1e399", 10.0, std::nullopt},
      {"9007199254740993/9007199254740992", 1.0,  // 1 + 2^-53, halfway: ties to even
       Exact(false, "100000000000000011102230246251565404236316680908203125", "1", -53)},
      // Decimals with more digits than a double keeps.
      {"0.10000000000000001", 0.1, Exact(false, "10000000000000001", "1", -17)},
      {"0.1000000000000000055511151231257827021181583404541015625", 0.1,
       Exact(false, "1000000000000000055511151231257827021181583404541015625", "1", -55)},
      {longOne, 1.0, Exact(false, ("1" + std::string(400, '0') + "1").c_str(), "1", -401)},
      {"9007199254740993", 9007199254740992.0, Exact(false, "9007199254740993", "1", 0)},
      {"1e-400", 0.0, Exact(false, "1", "1", -400)},
      // What the double holds needs no exact value.
      {"0.1", 0.1, std::nullopt},
      {"0.30000000000000004", 0.30000000000000004, std::nullopt},
      {"001.500e1", 15.0, std::nullopt},
      {"5e-324", std::numeric_limits<double>::denorm_min(), std::nullopt},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min(),
       Exact(false, "49406564584124654", "1", -340)},
      // Below 10^-1000 a value is zero, without an exact value.
      {"9.99e-1001", 0.0, std::nullopt},
      {"1e-1000", 0.0, Exact(false, "1", "1", -1000)},
      {"1e-1200/3", 0.0, std::nullopt},
  };
  for (const ExactCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<NumberReading> reading = ReadNumber(c.text);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->value, c.value);
    EXPECT_EQ(reading->exact, c.exact);
    EXPECT_EQ(ParseNumber(c.text), c.value);
  }
}

// A zero quotient takes its sign from both operands, so "0/-5" is as negative as "-0/5".
TEST(ReadNumber, KeepsTheSignOfAZeroQuotientAndOfATinyValue) {
  for (const char* text : {"-0/5", "0/-5", "-0.0/7e3"}) {
    const std::optional<NumberReading> zero = ReadNumber(text);
    ASSERT_TRUE(zero) << text;
    EXPECT_EQ(zero->value, 0.0) << text;
    EXPECT_TRUE(std::signbit(zero->value)) << text;
    EXPECT_EQ(zero->exact, std::nullopt) << text;
  }
  const std::optional<NumberReading> tiny = ReadNumber("-1e-400");
  ASSERT_TRUE(tiny);
  EXPECT_TRUE(std::signbit(tiny->value));
  // Unlike the true zeros above, this value only rounds to zero, so the exact number must still
  // carry what was typed.
  EXPECT_EQ(tiny->exact, Exact(true, "1", "1", -400));
}

// A zero denominator is reported only when both sides are numbers: "x/0" is kNotANumber, while
// "0/0" and "1/-0e5" are kZeroDenominator. The quotient must fit a double too: 1/3e-310 is about
// 3.3e309, above the limit near 1.8e308.
TEST(ReadNumber, TellsAZeroDenominatorFromOtherTexts) {
  const struct {
    const char* text;
    NumberFault fault;
  } cases[] = {
      {"1/0", NumberFault::kZeroDenominator},
      {"0/0", NumberFault::kZeroDenominator},
      {"-3 / 0.000", NumberFault::kZeroDenominator},
      {"1/-0e5", NumberFault::kZeroDenominator},
      {"１／０", NumberFault::kZeroDenominator},
      {"1/", NumberFault::kNotANumber},
      {"/3", NumberFault::kNotANumber},
      {"1/2/3", NumberFault::kNotANumber},
      {"1//3", NumberFault::kNotANumber},
      {"x/0", NumberFault::kNotANumber},
      {"1/3i", NumberFault::kNotANumber},
      {"(1)/3", NumberFault::kNotANumber},
      {"1/3e-310", NumberFault::kNotANumber},  // beyond double
      {"1e99999999999999999999/1e99999999999999999999", NumberFault::kNotANumber},
      {"1e309", NumberFault::kNotANumber},
      {"abc", NumberFault::kNotANumber},
  };
  for (const auto& c : cases) {
    // Starts at the fault that is not expected, so the check below fails if ReadNumber returns
    // without setting it.
    NumberFault fault = c.fault == NumberFault::kNotANumber ? NumberFault::kZeroDenominator
                                                            : NumberFault::kNotANumber;
    EXPECT_EQ(ReadNumber(c.text, &fault), std::nullopt) << c.text;
    EXPECT_EQ(fault, c.fault) << c.text;
    EXPECT_EQ(ParseNumber(c.text), std::nullopt) << c.text;
  }
}

// Each listed form takes three bytes in UTF-8 and becomes one ASCII byte, so the result can be
// shorter than the input and byte positions don't carry over.
TEST(FoldFullWidthForms, ReplacesOnlyTheListedForms) {
  EXPECT_EQ(FoldFullWidthForms("１２３．４５ｅ－６Ｅ＋"), std::optional<std::string>("123.45e-6E+"));
  EXPECT_EQ(FoldFullWidthForms("\u3000"), std::optional<std::string>(" "));
  EXPECT_EQ(FoldFullWidthForms("ー−。／"), std::optional<std::string>("--./"));
  // The long vowel mark inside a word is folded too; the word is no number.
  EXPECT_EQ(FoldFullWidthForms("データ"), std::optional<std::string>("デ-タ"));
  // Other full-width letters and the kana stay as they are.
  EXPECT_EQ(FoldFullWidthForms("ｘ[1]の係数"), std::optional<std::string>("ｘ[1]の係数"));
}

// One bad sequence refuses the whole text, even after a good character as in the last row, and
// both parsers must refuse it as well.
TEST(FoldFullWidthForms, RejectsInvalidUtf8) {
  const char* const invalid[] = {
      "\xff",              // never a UTF-8 byte
      "\x80",              // continuation without a lead
      "\xc3",              // truncated
      "\xc0\xb1",          // overlong '1'
      "\xe0\x80\xb1",      // overlong '1', three bytes
      "\xed\xa0\x80",      // surrogate
      "\xf4\x90\x80\x80",  // beyond U+10FFFF
      "1\xef\xbc",         // truncated full-width form
  };
  for (const char* text : invalid) {
    EXPECT_EQ(FoldFullWidthForms(text), std::nullopt);
    EXPECT_EQ(ParseInteger(text), std::nullopt);
    EXPECT_EQ(ParseNumber(text), std::nullopt);
  }
}

}  // namespace
