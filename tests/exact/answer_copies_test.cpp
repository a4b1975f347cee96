// The exact answer's copies for other tools: the fraction copy, the SymPy
// copy and the nearest doubles behind the numeric copy, each read back by a
// reader of its own (fraction_reader.h) to the exact values.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <cstdlib>
#include <random>

#include "exact/nearest_double.h"
#include "exact_test_support.h"
#include "fraction_reader.h"

namespace {

using exact_test::C;
using exact_test::ExactOutcome;
using exact_test::System;
using fraction_reader::Dialect;
using fraction_reader::Line;

ExactSolution Solve(const System& system) {
  auto store = solver_test::NewStore();
  ExactOutcome outcome = exact_test::SolveExactly(*store, system);
  EXPECT_TRUE(outcome.exact);
  return std::move(*outcome.exact);
}

// Without a newline, find gives npos and substr returns the whole text, so a text that has no line
// end comes back unchanged.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Each system makes x[1] = c + a t[1] (+ b t[2]): x[1] - a x[2] (- b x[3]) = c.
TEST(AnswerCopies, WriteEveryKindOfPieceOverOneDenominator) {
  // Rows of zeros pad a system to square and leave its later unknowns free, which brings t[1] and
  // t[2] into x[1]. The sign turns on the way: the row 1, 2.5-3.5i | 7 gives x[1] =
  // 7-(2.5-3.5i)t[1], written 7+((-5+7i)/2)t[1]. With two free unknowns t[1] is x[2] and t[2] is
  // x[3], so a zero coefficient on x[2] leaves t[1] out of the text.
  const struct {
    System system;
    const char* fractions;
    const char* sympy;
  } cases[] = {
      {{{C(1), C(0)}}, "x[1] = 0", "0"},
      {{{C(3), C(1)}}, "x[1] = 1/3", "1/3"},
      {{{C(-3), C(1)}}, "x[1] = -1/3", "-1/3"},
      {{{C(1), C(0, 1)}}, "x[1] = i", "I"},
      {{{C(1), C(0, -1)}}, "x[1] = -i", "-I"},
      {{{C(1), C(0, 3)}}, "x[1] = 3i", "3*I"},
      {{{C(1), C(0, 3.5)}}, "x[1] = 7i/2", "7*I/2"},
      {{{C(1), C(0, -0.5)}}, "x[1] = -i/2", "-I/2"},
      {{{C(4181), C(0, 9466)}}, "x[1] = 9466i/4181", "9466*I/4181"},
      {{{C(4181), C(23792, -9466)}}, "x[1] = (23792-9466i)/4181", "(23792-9466*I)/4181"},
      {{{C(1), C(2, 3)}}, "x[1] = 2+3i", "2+3*I"},
      {{{C(1), C(-1, -1)}}, "x[1] = -1-i", "-1-I"},
      {{{C(2), C(1, 1)}}, "x[1] = (1+i)/2", "(1+I)/2"},
      {{{C(1), C(2.5, 1)}}, "x[1] = (5+2i)/2", "(5+2*I)/2"},
      {{{C(1), C(0.25, -0.5)}}, "x[1] = (1-2i)/4", "(1-2*I)/4"},
      {{{C(1), C(1), C(0)}, {C(0), C(0), C(0)}}, "x[1] = -t[1]", "-t1"},
      {{{C(1), C(-2), C(0)}, {C(0), C(0), C(0)}}, "x[1] = 2t[1]", "2*t1"},
      {{{C(1), C(-2.5), C(0)}, {C(0), C(0), C(0)}}, "x[1] = (5/2)t[1]", "(5/2)*t1"},
      {{{C(0.7), C(0.1), C(0.8)}, {C(0), C(0), C(0)}}, "x[1] = 8/7-(1/7)t[1]", "8/7-(1/7)*t1"},
      {{{C(1), C(-1, -1), C(0)}, {C(0), C(0), C(0)}}, "x[1] = (1+i)t[1]", "(1+I)*t1"},
      {{{C(1), C(0, 3.5), C(0)}, {C(0), C(0), C(0)}}, "x[1] = -(7i/2)t[1]", "-(7*I/2)*t1"},
      {{{C(1), C(0, -1), C(0)}, {C(0), C(0), C(0)}}, "x[1] = (i)t[1]", "I*t1"},
      {{{C(1), C(0, 1), C(7)}, {C(0), C(0), C(0)}}, "x[1] = 7-(i)t[1]", "7-I*t1"},
      {{{C(1), C(0, -3), C(7)}, {C(0), C(0), C(0)}}, "x[1] = 7+(3i)t[1]", "7+3*I*t1"},
      {{{C(1), C(2.5, -3.5), C(7)}, {C(0), C(0), C(0)}},
       "x[1] = 7+((-5+7i)/2)t[1]",
       "7+((-5+7*I)/2)*t1"},
      {{{C(2), C(-1, -1), C(1, 1)}, {C(0), C(0), C(0)}},
       "x[1] = (1+i)/2+((1+i)/2)t[1]",
       "(1+I)/2+((1+I)/2)*t1"},
      {{{C(1), C(0), C(1), C(1.5)}, {C(0), C(0), C(0), C(0)}, {C(0), C(0), C(0), C(0)}},
       "x[1] = 3/2-t[2]",
       "3/2-t2"},
      {{{C(1), C(-1), C(-1), C(0)}, {C(0), C(0), C(0), C(0)}, {C(0), C(0), C(0), C(0)}},
       "x[1] = t[1]+t[2]",
       "t1+t2"},
  };
  for (const auto& c : cases) {
    const ExactSolution exact = Solve(c.system);
    // The first line is enough here, since any further lines only name the free unknowns.
    EXPECT_EQ(FirstLine(exact.FractionText()), c.fractions);
    EXPECT_EQ(FirstLine(exact.SymPyText()), c.sympy);
  }
}

// Line ends count here too: a solution closes each line with a newline in both copies, the
// no-solution text only in the SymPy copy. The unique case has determinant 5, so x[1] =
// (3(1+i)-2i)/5 = (3+i)/5. In the last case three times the first row asks for 0.9 where the
// second row has 1.
TEST(AnswerCopies, WholeTextsOfAUniqueAGeneralAndNoSolution) {
  const struct {
    const char* name;
    System system;
    const char* fractions;
    const char* sympy;
  } cases[] = {
      {"unique, complex", {{C(2), C(1), C(1, 1)}, {C(1), C(3), C(0, 2)}},
       "x[1] = (3+i)/5\nx[2] = (-1+3i)/5\n", "(3+I)/5\n(-1+3*I)/5\n"},
      {"general", {{C(0.7), C(0.1), C(0.8)}, {C(1.4), C(0.2), C(1.6)}},
       "x[1] = 8/7-(1/7)t[1]\nx[2] = t[1]\n", "8/7-(1/7)*t1\nt1\n"},
      {"no solution", {{C(0.1), C(0.2), C(0.3)}, {C(0.3), C(0.6), C(1)}}, "解なし", "EmptySet\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ExactSolution exact = Solve(c.system);
    EXPECT_EQ(exact.FractionText(), c.fractions);
    EXPECT_EQ(exact.SymPyText(), c.sympy);
  }
}

// Both copies of one answer read back to the same exact lines, and the
// nearest doubles are the nearest ones to what they read.
void ExpectCopiesAgree(const ExactSolution& exact) {
  const auto fractions = fraction_reader::ReadCopy(exact.FractionText());
  const auto sympy = fraction_reader::ReadSymPyCopy(exact.SymPyText());
  // An ASSERT leaves this helper only, not the test that called it; here it keeps the dereferences
  // below from running on a copy that did not read.
  ASSERT_TRUE(fractions) << exact.FractionText();
  ASSERT_TRUE(sympy) << exact.SymPyText();
  ASSERT_EQ(fractions->size(), sympy->size());
  const SolutionValues values = exact.NearestValues();
  ASSERT_TRUE(values.consistent);
  ASSERT_EQ(values.n, int(fractions->size()));
  for (int q = 0; q < values.n; ++q) {
    EXPECT_TRUE((*fractions)[q] == (*sympy)[q]) << "x[" << q + 1 << "]";
    // k runs up to and including the parameter count: slot 0 is the constant and slot k the
    // coefficient of t[k], the same numbering as the reader's keys.
    for (int k = 0; k <= values.parameters; ++k) {
      // The reader drops zero entries, so a missing key stands for an exact zero and is compared
      // as one.
      const auto found = (*fractions)[q].find(k);
      const fraction_reader::GaussQ value =
          found == (*fractions)[q].end() ? fraction_reader::GaussQ() : found->second;
      // This comparison takes 0.0 and -0.0 as equal; the byte comparison at the end is what tells
      // them apart.
      EXPECT_EQ(values.At(q, k).re, NearestDouble(fmpq_numref(value.re), fmpq_denref(value.re)));
      EXPECT_EQ(values.At(q, k).im, NearestDouble(fmpq_numref(value.im), fmpq_denref(value.im)));
    }
  }
  // The values kept from the reduction are the same doubles, zero signs too.
  const SolutionValues& kept = exact.KeptNearestValues();
  // Both counts have to match before memcmp, which reads the same number of bytes from each array.
  ASSERT_EQ(kept.parameters, values.parameters);
  ASSERT_EQ(kept.parts.size(), values.parts.size());
  EXPECT_EQ(std::memcmp(kept.parts.data(), values.parts.data(), values.parts.size() * sizeof(Complex)), 0);
}

TEST(AnswerCopies, ReadBackToTheSameExactValues) {
  // A change of the seed or of the order of draws gives other systems. The drawn rows must still
  // be independent, or the parameter count asserted below no longer equals the deficit.
  std::mt19937_64 rng(14);
  std::uniform_int_distribution<int> digit(-9, 9);
  for (int n = 1; n <= 6; ++n) {
    for (int deficit = 0; deficit <= 1 && deficit < n; ++deficit) {
      SCOPED_TRACE(testing::Message() << "n " << n << ", deficit " << deficit);
      // Gaussian integers over 1 to 3 decimals; with a deficit the last row
      // is the sum of the others, constant included.
      System system(n, std::vector<Complex>(n + 1));
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= n; ++j) {
          if (deficit == 1 && i == n - 1) {
            for (int r = 0; r + 1 < n; ++r) {
              // Rows are filled from the top, so each row added here is already final. The entries
              // are small multiples of 1/4 and 1/8, whose sums are exact in doubles; a rounded sum
              // could make the last row independent and lose the free parameter.
              system[i][j] = {system[i][j].re + system[r][j].re, system[i][j].im + system[r][j].im};
            }
          } else {
            system[i][j] = {digit(rng) / 4.0, digit(rng) / 8.0};
          }
        }
      }
      const ExactSolution exact = Solve(system);
      ASSERT_EQ(exact.Parameters(), deficit);
      ExpectCopiesAgree(exact);
    }
  }
}

// Negating 1+0i gives -1-0i, equal to -1+0i as a number but not as bytes, so the helper's memcmp
// fails if just one of the two sets of values carries the negative zero.
TEST(AnswerCopies, AParameterWithARealCoefficientKeepsPositiveZeros) {
  // x[1] = 1-t[1]: the coefficient's imaginary part is a zero negated.
  ExpectCopiesAgree(Solve({{C(1), C(1), C(1)}, {C(2), C(2), C(2)}}));
}

// In each text the integer after a slash is followed by t, i or an opening parenthesis: 1/7t[1]
// could mean (1/7)t[1] or 1/(7t[1]).
TEST(AnswerCopies, TheFractionReaderRefusesWhatReadsTwoWays) {
  for (const char* text : {"x[1] = 8/7-1/7t[1]\n", "x[1] = 23792/4181-9466/4181i\n", "x[1] = 1/2(1+i)t[1]\n"}) {
    EXPECT_FALSE(fraction_reader::ReadCopy(text)) << text;
  }
}

// Octave's reading of a constant line: integer literals, "i" after one, the
// bare unit, + - / and parentheses, each operation rounded to double as
// Octave does it (a complex divided by a real divides each part).
class OctaveConstant {
 public:
  // Only a reference is kept, so the string must outlive this object. The position is not reset
  // either, so Value is good for one call.
  explicit OctaveConstant(const std::string& text) : s_(text) {}
  std::optional<std::complex<double>> Value() {
    const std::optional<std::complex<double>> v = Sum();
    // Text left over after a complete sum, such as a t[1], makes the reading fail instead of
    // giving the value of the part before it.
    if (at_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  bool At(char c) const { return at_ < s_.size() && s_[at_] == c; }
  std::optional<std::complex<double>> Sum() {
    std::optional<std::complex<double>> sum = Term();
    while (sum && (At('+') || At('-'))) {
      const bool minus = s_[at_++] == '-';
      const std::optional<std::complex<double>> term = Term();
      if (!term) return std::nullopt;
      sum = minus ? *sum - *term : *sum + *term;
    }
    return sum;
  }
  // A leading minus takes in the whole quotient: -i/2 is read as -(i/2). Negation is exact, so
  // this rounds the same as (-i)/2.
  std::optional<std::complex<double>> Term() {
    if (At('-')) {
      ++at_;
      const std::optional<std::complex<double>> v = Term();
      if (!v) return std::nullopt;
      return -*v;
    }
    std::optional<std::complex<double>> v = Atom();
    while (v && At('/')) {
      ++at_;
      const std::optional<std::complex<double>> d = Atom();
      if (!d || d->imag() != 0.0) return std::nullopt;
      // When the numerator parts and the divisor are exact, each part is rounded just once, so
      // (3+i)/5 gives the doubles nearest to 3/5 and 1/5.
      v = *v / d->real();
    }
    return v;
  }
  std::optional<std::complex<double>> Atom() {
    if (At('(')) {
      ++at_;
      const std::optional<std::complex<double>> v = Sum();
      if (!v || !At(')')) return std::nullopt;
      ++at_;
      return v;
    }
    if (At('i')) {
      ++at_;
      return std::complex<double>(0.0, 1.0);
    }
    const std::size_t start = at_;
    while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
    if (at_ == start) return std::nullopt;
    const double value = std::strtod(s_.substr(start, at_ - start).c_str(), nullptr);
    // The unit belongs to the literal right before it. So 3i/2 divides 3i by 2, while 3/2i has the
    // divisor 2i, which Term refuses because it is not real.
    if (At('i')) {
      ++at_;
      return std::complex<double>(0.0, value);
    }
    return std::complex<double>(value, 0.0);
  }
  const std::string& s_;
  std::size_t at_ = 0;
};

// Where numerators and denominators are doubles exactly (up to 2^53), the
// right side of each line evaluates in Octave to the nearest double of its
// exact value: no part is read as its conjugate or as another fraction.
TEST(AnswerCopies, OctaveEvaluatesAParameterFreeLineToItsNearestDouble) {
  std::mt19937_64 rng(15);
  std::uniform_int_distribution<int> digit(-9, 9);
  for (int round = 0; round < 40; ++round) {
    const int n = 1 + round % 4;
    System system(n, std::vector<Complex>(n + 1));
    for (auto& row : system) {
      for (auto& entry : row) entry = {digit(rng) / 2.0, digit(rng) / 5.0};
    }
    auto store = solver_test::NewStore();
    const ExactOutcome outcome = exact_test::SolveExactly(*store, system);
    ASSERT_TRUE(outcome.exact);
    // Singular draws are passed over: OctaveConstant cannot read t[k], and a no-solution text has
    // no lines to cut.
    if (!outcome.exact->HasSolution() || outcome.exact->Parameters() > 0) continue;
    const SolutionValues values = outcome.exact->NearestValues();
    const std::string text = outcome.exact->FractionText();
    std::size_t start = 0;
    for (int q = 0; q < n; ++q) {
      const std::size_t end = text.find('\n', start);
      const std::string line = text.substr(start, end - start);
      start = end + 1;
      // From "x[1] = (3+i)/5" this keeps "(3+i)/5", skipping the three characters of the
      // separator. The result needs a name because OctaveConstant refers to it.
      const std::string right = line.substr(line.find(" = ") + 3);
      const std::optional<std::complex<double>> octave = OctaveConstant(right).Value();
      ASSERT_TRUE(octave) << line;
      // The sign of a zero does not matter here: reading -i/2 negates 0+0.5i, and its real part
      // -0.0 still equals 0.0.
      EXPECT_EQ(octave->real(), values.At(q, 0).re) << line;
      EXPECT_EQ(octave->imag(), values.At(q, 0).im) << line;
    }
  }
}

}  // namespace
