// The polar text r∠θ° of one value, its term pieces, and its reading.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "core/number_parsing.h"
#include "core/polar_form.h"
#include "core/polar_text.h"

namespace {

// Comparing bit patterns tells -0.0 from 0.0, which == does not.
std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// A negative real value shows as angle 180, also when its imaginary part is -0.0 or tiny and
// negative, never as -180. The values made by FromPolar have rounded parts, yet must show the
// short pair they came from, such as 230∠-45.5°.
TEST(PolarTextTest, ValuesToTexts) {
  const Complex typed10at17 = FromPolar(10, 17);
  const Complex typed230 = FromPolar(230, -45.5);
  const Complex typedTenth = FromPolar(0.1, 1.5);
  const struct {
    double re, im;
    const char* text;
  } cases[] = {
      {1, 0, "1∠0°"},
      {-1, 0, "1∠180°"},
      {-1, -0.0, "1∠180°"},
      {0, 1, "1∠90°"},
      {0, -1, "1∠-90°"},
      {-0.0, -2.5, "2.5∠-90°"},
      {1, 1, "1.414214∠45°"},
      {-2, -2, "2.828427∠-135°"},
      {3, 4, "5∠53.130102°"},
      {FromPolar(10, 30).re, FromPolar(10, 30).im, "10∠30°"},
      {typed10at17.re, typed10at17.im, "10∠17°"},
      {typed230.re, typed230.im, "230∠-45.5°"},
      {typedTenth.re, typedTenth.im, "0.1∠1.5°"},
      {1e20, 0, "1.000000e+20∠0°"},
      {-1e20, 0, "1.000000e+20∠180°"},  // the magnitude is positive
      {1e-7, 0, "1.000000e-07∠0°"},
      {0, 1e-300, "1.000000e-300∠90°"},
      {-1, -1e-300, "1∠180°"},
      {0, 0, "0∠0°"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPolar(c.re, c.im), c.text) << c.re << " " << c.im;
}

// Only the coefficient 1∠0° is left out of a term, leaving " " or "+". -1 is not shortened: it
// becomes (1∠180°). Later terms join with "+" for negative values too, and constants take no
// brackets.
TEST(PolarTextTest, PiecesCarryTheirSignInTheAngle) {
  const struct {
    double re, im;
    const char* constant;
    const char* first;
    const char* later;
  } cases[] = {
      {1, 0, " 1∠0°", " ", "+"},
      {-1, 0, " 1∠180°", " (1∠180°)", "+(1∠180°)"},
      {0, 1, " 1∠90°", " (1∠90°)", "+(1∠90°)"},
      {0, -1, " 1∠-90°", " (1∠-90°)", "+(1∠-90°)"},
      {2.5, 0, " 2.5∠0°", " (2.5∠0°)", "+(2.5∠0°)"},
      {-2, 2, " 2.828427∠135°", " (2.828427∠135°)", "+(2.828427∠135°)"},
  };
  for (const auto& c : cases) {
    // The functions append to their string, so each piece starts from an empty one of its own.
    std::string constant, first, later;
    AppendPolarConstant(constant, c.re, c.im);
    AppendPolarFirstTerm(first, c.re, c.im);
    AppendPolarLaterTerm(later, c.re, c.im);
    EXPECT_EQ(constant, c.constant);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(later, c.later);
  }
}

// Both ∠ and < separate the parts, and the degree sign is optional. Whole turns drop out of the
// angle: -3599910 plus 10000 turns of 360 is 90, so the value lies on the positive imaginary axis.
TEST(PolarReadingTest, TextsToParts) {
  const struct {
    const char* text;
    double re, im;
  } cases[] = {
      {"10∠0°", 10, 0},
      {"10∠90°", 0, 10},
      {"10∠180°", -10, 0},
      {"10∠-90°", 0, -10},
      {"10∠270", 0, -10},
      {"10∠-180", -10, 0},
      {"10∠360°", 10, 0},
      {"10∠-720", 10, 0},
      {"10∠450", 0, 10},
      {"10∠-0°", 10, 0},
      {"-0∠30°", 0, 0},
      {"0∠-45", 0, 0},
      {"10<30", FromPolar(10, 30).re, 5},
      {"10∠30", FromPolar(10, 30).re, 5},
      {"10∠-45.5°", FromPolar(10, -45.5).re, FromPolar(10, -45.5).im},
      {"10∠1e20°", FromPolar(10, 280).re, FromPolar(10, 280).im},
      {"10∠-3599910°", 0, 10},
      {" 10 ∠ 30 ° ", FromPolar(10, 30).re, 5},
      {"+2.5e1<+90", 0, 25},
      {"1e300∠180", -1e300, 0},
      {"1.7976931348623157e308∠-90", 0, -1.7976931348623157e308},
      {"4.9e-324∠90°", 0, 4.9e-324},
      {"1e-400∠90", 0, 0},  // a magnitude too small for a double is 0
      {"１０∠３０°", FromPolar(10, 30).re, 5},
      {"10∠30゜", FromPolar(10, 30).re, 5},
      {"10∠30 ゜", FromPolar(10, 30).re, 5},
  };
  for (const auto& c : cases) {
    // Full-width digits are folded before the reading. The dereference relies on every row being
    // valid UTF-8.
    const std::string folded = *FoldFullWidthForms(c.text);
    const PolarReading r = ReadPolarText(folded);
    ASSERT_EQ(r.status, PolarReadingStatus::Read) << c.text;
    // The bit comparison also demands positive zeros: "10∠-90°" must give a real part of +0, and
    // "-0∠30°" gives +0 twice.
    EXPECT_EQ(Bits(r.value.re), Bits(c.re)) << c.text << " re " << r.value.re;
    EXPECT_EQ(Bits(r.value.im), Bits(c.im)) << c.text << " im " << r.value.im;
  }
}

// A fraction or long decimal magnitude on an axis keeps its exact value in
// the part on that axis; between the axes no part is exact.
TEST(PolarReadingTest, ExactMagnitudesOnTheAxes) {
  // Angles 180 and -90 negate this value. At 30 degrees the imaginary part would be 1/6, itself a
  // fraction, yet no exact value is expected there.
  const ExactNumber third{false, "1", "3", 0};
  const struct {
    const char* text;
    std::optional<ExactNumber> re, im;
  } cases[] = {
      {"1/3∠0", third, std::nullopt},
      {"1/3∠90°", std::nullopt, third},
      {"1/3∠180", Negated(third), std::nullopt},
      {"1/3∠-90", std::nullopt, Negated(third)},
      {"1/3∠720", third, std::nullopt},
      {"1/3∠30", std::nullopt, std::nullopt},
      {"0.5∠90", std::nullopt, std::nullopt},  // its double is its value
  };
  for (const auto& c : cases) {
    const PolarReading r = ReadPolarText(c.text);
    ASSERT_EQ(r.status, PolarReadingStatus::Read) << c.text;
    EXPECT_EQ(r.reExact, c.re) << c.text;
    EXPECT_EQ(r.imExact, c.im) << c.text;
  }
  EXPECT_EQ(ReadPolarText("1/3∠90").value.im, 1.0 / 3.0);
  EXPECT_EQ(ReadPolarText("-1/3∠90").status, PolarReadingStatus::NegativeMagnitude);
  // A zero denominator has no status of its own here, unlike the fault that ReadNumber reports.
  EXPECT_EQ(ReadPolarText("1/0∠90").status, PolarReadingStatus::NotANumber);
}

// Without ∠ or < a text is NotPolar, even "30°" with its degree sign. Once a separator is present,
// a part that can't be read gives NotANumber. A magnitude below zero gives NegativeMagnitude,
// however small; -0 is not below zero and reads.
TEST(PolarReadingTest, RefusedTexts) {
  const struct {
    const char* text;
    PolarReadingStatus status;
  } cases[] = {
      {"10", PolarReadingStatus::NotPolar},
      {"1+2i", PolarReadingStatus::NotPolar},
      {"30°", PolarReadingStatus::NotPolar},
      {"-10∠30°", PolarReadingStatus::NegativeMagnitude},
      {"-1e-300<0", PolarReadingStatus::NegativeMagnitude},
      {"10∠", PolarReadingStatus::NotANumber},
      {"∠30", PolarReadingStatus::NotANumber},
      {"10∠°", PolarReadingStatus::NotANumber},
      {"10∠30∠40", PolarReadingStatus::NotANumber},
      {"10<30<40", PolarReadingStatus::NotANumber},
      {"10∠30°°", PolarReadingStatus::NotANumber},
      {"10∠abc", PolarReadingStatus::NotANumber},
      {"1+2i∠30", PolarReadingStatus::NotANumber},
      {"10∠30i", PolarReadingStatus::NotANumber},
      {"10∠1e999", PolarReadingStatus::NotANumber},
      {"1e999∠0", PolarReadingStatus::NotANumber},
      {"10 30", PolarReadingStatus::NotPolar},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadPolarText(*FoldFullWidthForms(c.text)).status, c.status) << c.text;
  }
}

// The angle box takes a degree sign after its number; its refusals are a
// number's.
TEST(PolarReadingTest, AnglesWithTheirDegreeSign) {
  // These texts go to ReadAngle unfolded, so it must take full-width digits itself. One degree
  // sign may follow the number, with blanks around it; a second one, or one in front, is refused.
  const struct {
    const char* text;
    std::optional<double> degrees;
    NumberFault fault = NumberFault::kNotANumber;
  } cases[] = {
      {"30", 30},
      {"30°", 30},
      {" -45.5 ° ", -45.5},
      {"30゜", 30},
      {"３０°", 30},
      {"３０　゜", 30},
      {"1e1°", 10},
      {"1/3°", 1.0 / 3.0},
      {"°", std::nullopt},
      {"", std::nullopt},
      {"30°°", std::nullopt},
      {"°30", std::nullopt},
      {"30°5", std::nullopt},
      {"abc°", std::nullopt},
      {"30度", std::nullopt},
      {"10∠30°", std::nullopt},
      {"1/0°", std::nullopt, NumberFault::kZeroDenominator},
  };
  for (const auto& c : cases) {
    // Starting at kNotANumber means the "1/0°" row passes only if ReadAngle sets kZeroDenominator.
    NumberFault fault = NumberFault::kNotANumber;
    const std::optional<NumberReading> r = ReadAngle(c.text, &fault);
    ASSERT_EQ(r.has_value(), c.degrees.has_value()) << c.text;
    if (r) {
      EXPECT_EQ(r->value, *c.degrees) << c.text;
    } else {
      EXPECT_EQ(fault, c.fault) << c.text;
    }
  }
  // The outer parentheses are needed because the preprocessor would split the braced list at its
  // commas.
  EXPECT_EQ(ReadAngle("1/3°")->exact, (ExactNumber{false, "1", "3", 0}));
}

// A whole polar value typed into the magnitude box, split for the two boxes.
TEST(PolarReadingTest, WholeValuesSplitForTheTwoBoxes) {
  // The pieces are texts, not values: "1/3" stays a fraction. Blanks, one enclosing pair of
  // brackets, the degree sign and full-width digits are cleaned away. An angle that is no number
  // or an unclosed bracket prevents the split.
  const struct {
    const char* text;
    const char* magnitude;  // nullptr: not split
    const char* angle;
  } cases[] = {
      {"10∠30°", "10", "30"},
      {"10∠30", "10", "30"},
      {"10<-45.5", "10", "-45.5"},
      {" ( 10 ∠ 30 ° ) ", "10", "30"},
      {"１０∠３０°", "10", "30"},
      {"1/3∠-90゜", "1/3", "-90"},
      {"-10∠30°", "-10", "30"},  // the magnitude box tells of the sign
      {"10", nullptr, nullptr},
      {"30°", nullptr, nullptr},
      {"10∠", nullptr, nullptr},
      {"10∠abc", nullptr, nullptr},
      {"10∠30∠40", nullptr, nullptr},
      {"(10∠30", nullptr, nullptr},
      {"1+2i", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<PolarPieces> pieces = SplitPolarValue(c.text);
    ASSERT_EQ(pieces.has_value(), c.magnitude != nullptr) << c.text;
    // Rows that are not split stop here, since their expected texts are null pointers and can't be
    // compared.
    if (!pieces) continue;
    EXPECT_EQ(pieces->magnitude, c.magnitude) << c.text;
    EXPECT_EQ(pieces->angle, c.angle) << c.text;
  }
}

}  // namespace
