#pragma once

// A reader of the fraction copy, independent of the code that writes it:
// "x[k] = ..." lines of constants and t[j] terms whose parts are "p" or
// "p/q", back into exact Gaussian rationals.

#include <flint/fmpq.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fraction_reader {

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
  bool operator==(const GaussQ& o) const { return fmpq_equal(re, o.re) && fmpq_equal(im, o.im); }
  fmpq_t re, im;
};

// Parameter 0 is the constant part.
using Line = std::map<int, GaussQ>;

inline bool ReadNumber(const std::string& text, fmpq_t out) {
  if (text.empty() || text.find_first_not_of("0123456789/") != std::string::npos) return false;
  return fmpq_set_str(out, text.c_str(), 10) == 0 && !fmpz_is_zero(fmpq_denref(out));
}

// One signless piece: a number, "i", a number then "i", any of these or a
// bracketed complex number followed by "t[j]".
inline bool ReadPiece(const std::string& piece, bool negative, Line& line);

inline bool ReadSum(const std::string& text, Line& line) {
  std::size_t at = 0;
  while (at < text.size()) {
    bool negative = false;
    if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
    std::size_t end = at;
    int depth = 0;
    while (end < text.size() &&
           (depth > 0 || end == at || (text[end] != '+' && text[end] != '-'))) {
      depth += text[end] == '(' ? 1 : text[end] == ')' ? -1 : 0;
      ++end;
    }
    if (!ReadPiece(text.substr(at, end - at), negative, line)) return false;
    at = end;
  }
  return true;
}

inline bool ReadPiece(const std::string& piece, bool negative, Line& line) {
  int parameter = 0;
  std::string coefficient = piece;
  const std::size_t t = piece.find("t[");
  if (t != std::string::npos) {
    if (piece.back() != ']') return false;
    parameter = std::stoi(piece.substr(t + 2, piece.size() - t - 3));
    if (parameter < 1) return false;
    coefficient = piece.substr(0, t);
  }
  GaussQ value;
  if (!coefficient.empty() && coefficient.front() == '(') {
    if (parameter == 0 || coefficient.back() != ')') return false;
    Line inner;
    if (!ReadSum(coefficient.substr(1, coefficient.size() - 2), inner) || inner.size() != 1 ||
        inner.count(0) != 1) {
      return false;
    }
    value = inner[0];
  } else {
    const bool imaginary = !coefficient.empty() && coefficient.back() == 'i';
    if (imaginary) coefficient.pop_back();
    fmpq* part = imaginary ? value.im : value.re;
    if (coefficient.empty()) {
      if (!imaginary && parameter == 0) return false;
      fmpq_one(part);
    } else if (!ReadNumber(coefficient, part)) {
      return false;
    }
  }
  if (negative) {
    fmpq_neg(value.re, value.re);
    fmpq_neg(value.im, value.im);
  }
  GaussQ& sum = line[parameter];
  fmpq_add(sum.re, sum.re, value.re);
  fmpq_add(sum.im, sum.im, value.im);
  return true;
}

// The lines of a whole copy, or nullopt when any line does not read.
inline std::optional<std::vector<Line>> ReadCopy(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const std::string head = "x[" + std::to_string(lines.size() + 1) + "] = ";
    if (line.rfind(head, 0) != 0) return std::nullopt;
    Line parsed;
    const std::string body = line.substr(head.size());
    if (body != "0" && !ReadSum(body, parsed)) return std::nullopt;
    lines.push_back(parsed);
  }
  return lines;
}

}  // namespace fraction_reader
