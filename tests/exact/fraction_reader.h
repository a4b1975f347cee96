/*
 * Parses a line by recursive descent and does the arithmetic on the way, so the result is a linear
 * form in the parameters with exact coefficients. Sum calls Product, Product calls Factor and
 * Divisor, and a parenthesis in Factor leads back to Sum; they share one position, which only
 * moves forward. A syntax failure at any depth travels up as nullopt. The two copy functions cut a
 * text into lines and give each one a new Reader.
 */
#pragma once

// Readers of the exact answer's copies, independent of the code that writes
// them, back into exact Gaussian rationals: the fraction copy ("x[k] = "
// lines, "i" after a number, "t[j]" after its coefficient) and the SymPy
// copy (one expression a line, "I", "t1", explicit "*"). The fraction reader
// is strict where Octave and a person could differ: what follows "/" is a
// plain integer that nothing multiplies, so "1/7t[1]" and "2/3i" are refused.

#include <flint/fmpq.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fraction_reader {

// Owns two FLINT rationals, which need init before use and clear afterwards. Copies go through
// fmpq_set because a copy of the raw structs would have large integers freed twice. A new value is
// zero.
struct GaussQ {
  GaussQ() {
    fmpq_init(re);
    fmpq_init(im);
  }
  GaussQ(const GaussQ& o) : GaussQ() {
    fmpq_set(re, o.re);
    fmpq_set(im, o.im);
  }
  GaussQ& operator=(const GaussQ& o) {
    fmpq_set(re, o.re);
    fmpq_set(im, o.im);
    return *this;
  }
  ~GaussQ() {
    fmpq_clear(re);
    fmpq_clear(im);
  }
  bool IsZero() const { return fmpq_is_zero(re) && fmpq_is_zero(im); }
  // fmpq_equal expects fractions in lowest terms; the fmpq arithmetic keeps them so, and Integer
  // only writes a numerator over 1.
  bool operator==(const GaussQ& o) const { return fmpq_equal(re, o.re) && fmpq_equal(im, o.im); }
  fmpq_t re, im;
};

// Parameter 0 is the constant part; zero entries are left out.
using Line = std::map<int, GaussQ>;

enum class Dialect { Fractions, SymPy };

class Reader {
 public:
  Reader(const std::string& text, Dialect dialect) : s_(text), dialect_(dialect) {}

  std::optional<Line> Read() {
    std::optional<Line> line = Sum();
    if (!line || at_ != s_.size()) return std::nullopt;
    // Without zero entries equal forms are equal maps: 0 and t[1]-t[1] both end as an empty Line.
    for (auto k = line->begin(); k != line->end();) k = k->second.IsZero() ? line->erase(k) : ++k;
    return line;
  }

 private:
  bool At(char c) const { return at_ < s_.size() && s_[at_] == c; }
  bool Digit() const { return at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9'; }
  char Unit() const { return dialect_ == Dialect::Fractions ? 'i' : 'I'; }

  std::optional<Line> Sum() {
    Line sum;
    bool first = true;
    // At least one term is needed, with at most one sign before it, so an empty text and 1+-2 are
    // both refused.
    while (first || At('+') || At('-')) {
      bool negative = false;
      if (At('+') || At('-')) negative = s_[at_++] == '-';
      std::optional<Line> term = Product();
      if (!term) return std::nullopt;
      Add(sum, *term, negative);
      first = false;
    }
    return sum;
  }

  // Works from left to right: 7*I/2 goes from 7 to 7i to 7i/2. A failed right operand makes value
  // empty, which ends the loop.
  std::optional<Line> Product() {
    std::optional<Line> value = Factor();
    while (value) {
      if (At('*') && dialect_ == Dialect::SymPy) {
        ++at_;
        value = Multiply(*value, Factor());
      } else if (At('/')) {
        ++at_;
        value = Divide(*value, Divisor());
      } else if (At('t') && dialect_ == Dialect::Fractions) {
        value = Multiply(*value, Factor());  // a coefficient written before its parameter
      } else {
        break;
      }
    }
    return value;
  }

  std::optional<Line> Divisor() {
    if (dialect_ == Dialect::SymPy) return Factor();
    if (!Digit()) return std::nullopt;
    std::optional<Line> value = Integer();
    if (At(Unit()) || At('t') || At('(')) return std::nullopt;
    return value;
  }

  std::optional<Line> Integer() {
    const std::size_t start = at_;
    while (Digit()) ++at_;
    Line line;
    // The numerator may have any number of digits, so 99999999999999999 stays exact; the
    // denominator keeps the 1 from init.
    if (fmpz_set_str(fmpq_numref(line[0].re), s_.substr(start, at_ - start).c_str(), 10) != 0) {
      return std::nullopt;
    }
    return line;
  }

  std::optional<Line> Factor() {
    Line line;
    if (Digit()) {
      std::optional<Line> value = Integer();
      if (value && dialect_ == Dialect::Fractions && At('i')) {
        ++at_;
        // The imaginary part is still zero here, so the swap turns 3 into 3i.
        fmpq_swap((*value)[0].re, (*value)[0].im);
      }
      return value;
    }
    if (At(Unit())) {
      ++at_;
      fmpq_one(line[0].im);
      return line;
    }
    if (At('(')) {
      ++at_;
      std::optional<Line> inner = Sum();
      if (!inner || !At(')')) return std::nullopt;
      ++at_;
      return inner;
    }
    if (At('t')) {
      ++at_;
      if (dialect_ == Dialect::Fractions) {
        if (!At('[')) return std::nullopt;
        ++at_;
      }
      const std::size_t start = at_;
      while (Digit()) ++at_;
      // Key 0 belongs to the constant, so t[0] must not pass as a parameter; the test refuses any
      // leading zero.
      if (at_ == start || s_[start] == '0') return std::nullopt;
      const int j = std::stoi(s_.substr(start, at_ - start));
      if (dialect_ == Dialect::Fractions) {
        if (!At(']')) return std::nullopt;
        ++at_;
      }
      fmpq_one(line[j].re);
      return line;
    }
    return std::nullopt;
  }

  static void Add(Line& sum, const Line& term, bool negative) {
    for (const auto& [j, value] : term) {
      GaussQ& entry = sum[j];
      (negative ? fmpq_sub : fmpq_add)(entry.re, entry.re, value.re);
      (negative ? fmpq_sub : fmpq_add)(entry.im, entry.im, value.im);
    }
  }

  // A parameter whose coefficient has cancelled to zero does not count, so t[1]-t[1]+2 can still
  // be a factor or a divisor.
  static bool IsConstant(const Line& line) {
    for (const auto& [j, value] : line) {
      if (j != 0 && !value.IsZero()) return false;
    }
    return true;
  }

  // A linear form times a constant, in either order.
  static std::optional<Line> Multiply(const Line& a, const std::optional<Line>& b) {
    if (!b) return std::nullopt;
    // A product of two forms with parameters would not be linear, and a Line has no place for it.
    if (!IsConstant(a) && !IsConstant(*b)) return std::nullopt;
    const Line& constant = IsConstant(a) ? a : *b;
    const Line& other = IsConstant(a) ? *b : a;
    const GaussQ c = constant.count(0) ? constant.at(0) : GaussQ();
    Line product;
    fmpq_t t;
    fmpq_init(t);
    for (const auto& [j, v] : other) {
      GaussQ& p = product[j];
      fmpq_mul(p.re, c.re, v.re);
      // t holds the second product of each part: (1+i)(2+3i) gives 2-3 = -1 and 3+2 = 5.
      fmpq_mul(t, c.im, v.im);
      fmpq_sub(p.re, p.re, t);
      fmpq_mul(p.im, c.re, v.im);
      fmpq_mul(t, c.im, v.re);
      fmpq_add(p.im, p.im, t);
    }
    fmpq_clear(t);
    return product;
  }

  static std::optional<Line> Divide(const Line& a, const std::optional<Line>& b) {
    // count comes before at, which throws on a missing key, and a zero divisor is turned away
    // before the norm is divided by.
    if (!b || !IsConstant(*b) || !b->count(0) || b->at(0).IsZero()) return std::nullopt;
    // 1 / (c + di) = (c - di) / (c^2 + d^2)
    const GaussQ& d = b->at(0);
    Line inverse;
    GaussQ& v = inverse[0];
    fmpq_t norm, t;
    fmpq_init(norm);
    fmpq_init(t);
    fmpq_mul(norm, d.re, d.re);
    fmpq_mul(t, d.im, d.im);
    fmpq_add(norm, norm, t);
    // For the divisor 1+i the norm is 2 and the inverse 1/2-i/2.
    fmpq_div(v.re, d.re, norm);
    fmpq_div(v.im, d.im, norm);
    fmpq_neg(v.im, v.im);
    fmpq_clear(norm);
    fmpq_clear(t);
    return Multiply(a, inverse);
  }

  // Borrowed, so the text must live as long as the Reader.
  const std::string& s_;
  Dialect dialect_;
  std::size_t at_ = 0;
};

inline std::optional<Line> ReadLine(const std::string& text, Dialect dialect) {
  return Reader(text, dialect).Read();
}

// The lines of a whole fraction copy, or nullopt when any line does not read.
inline std::optional<std::vector<Line>> ReadCopy(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const std::string head = "x[" + std::to_string(lines.size() + 1) + "] = ";
    // The index must match the line's position, so a missing or swapped line is refused, as is a
    // no-solution text. An empty text gives an empty list.
    if (line.rfind(head, 0) != 0) return std::nullopt;
    std::optional<Line> parsed = ReadLine(line.substr(head.size()), Dialect::Fractions);
    if (!parsed) return std::nullopt;
    lines.push_back(std::move(*parsed));
  }
  return lines;
}

// The lines of a SymPy copy.
inline std::optional<std::vector<Line>> ReadSymPyCopy(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // These lines name no unknown, so the position alone says which x[k] is meant. EmptySet fails
    // here, as no factor starts with E.
    std::optional<Line> parsed = ReadLine(line, Dialect::SymPy);
    if (!parsed) return std::nullopt;
    lines.push_back(std::move(*parsed));
  }
  return lines;
}

}  // namespace fraction_reader
