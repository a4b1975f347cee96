#include "exchange/cell_reading.h"

#include <string>

#include "core/number_parsing.h"
#include "core/polar_text.h"

namespace {

bool IsImaginaryUnit(char c) { return c == 'i' || c == 'j' || c == 'I' || c == 'J'; }

// The position of the sign that starts the imaginary part of "re±im", or
// npos: the last sign that neither opens the text nor belongs to an exponent.
std::size_t ImaginarySign(std::string_view body) {
  for (std::size_t p = body.size(); p-- > 1;) {
    if (!IsSign(body[p])) continue;
    std::size_t q = p;
    while (q > 0 && IsTextBlank(body[q - 1])) --q;
    if (q == 0) return std::string_view::npos;
    if (body[q - 1] == 'e' || body[q - 1] == 'E' || body[q - 1] == '/') continue;
    return p;
  }
  return std::string_view::npos;
}

// A part: an optional sign, perhaps blanks ("- 1"), and a number text.
std::optional<NumberReading> ReadPart(std::string_view text) {
  text = TrimTextBlanks(text);
  if (text.size() >= 2 && IsSign(text[0]) && IsTextBlank(text[1])) {
    const std::string_view rest = TrimTextBlanks(text.substr(1));
    if (IsSign(rest.front())) return std::nullopt;
    std::string joined(1, text[0]);
    joined += rest;
    return ReadNumber(joined);
  }
  return ReadNumber(text);
}

// SymPy writes its unit as a factor, "2*I", "1 + 2*I": the "*" after a
// number goes.
void DropSymPyTimes(std::string_view& beforeUnit) {
  const std::size_t n = beforeUnit.size();
  if (n >= 2 && beforeUnit[n - 1] == '*' && (IsDigit(beforeUnit[n - 2]) || beforeUnit[n - 2] == '.')) {
    beforeUnit.remove_suffix(1);
  }
}

// SymPy writes a rational imaginary part with the unit before the
// denominator, "1/3 + 2*I/3", "-I/2": rewritten as "1/3 + 2/3I", "-1/2I".
bool MoveSymPyDenominator(std::string_view s, std::string& rewritten) {
  const std::size_t unit = s.rfind("I/");
  if (unit == std::string_view::npos || unit + 2 == s.size()) return false;
  for (std::size_t k = unit + 2; k < s.size(); ++k) {
    if (!IsDigit(s[k])) return false;
  }
  std::string_view head = s.substr(0, unit);
  const std::size_t before = head.size();
  DropSymPyTimes(head);
  rewritten = head;
  if (head.size() == before) {
    // A bare unit: its coefficient 1, after a sign or a blank or alone.
    if (!head.empty() && !IsSign(head.back()) && !IsTextBlank(head.back())) return false;
    rewritten += '1';
  }
  rewritten += s.substr(unit + 1);
  rewritten += 'I';
  return true;
}

}  // namespace

std::string_view TrimTextBlanks(std::string_view s) {
  std::size_t begin = 0;
  std::size_t end = s.size();
  while (begin < end && IsTextBlank(s[begin])) ++begin;
  while (end > begin && IsTextBlank(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

std::optional<Complex> ReadComplexCell(std::string_view folded, ExactParts* exact) {
  ExactParts ignored;
  ExactParts& parts = exact != nullptr ? *exact : ignored;
  parts = {};
  std::string_view s = TrimTextBlanks(folded);
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    s = TrimTextBlanks(s.substr(1, s.size() - 2));
  }
  if (s.empty()) return std::nullopt;
  if (const PolarReading polar = ReadPolarText(s); polar.status != PolarReadingStatus::NotPolar) {
    if (polar.status != PolarReadingStatus::Read) return std::nullopt;
    parts.re = polar.reExact;
    parts.im = polar.imExact;
    return polar.value;
  }
  std::string sympyImaginary;
  if (MoveSymPyDenominator(s, sympyImaginary)) s = sympyImaginary;
  if (!IsImaginaryUnit(s.back())) {
    std::optional<NumberReading> re = ReadPart(s);
    if (!re) return std::nullopt;
    parts.re = std::move(re->exact);
    return Complex{re->value, 0.0};
  }

  std::string_view body = s.substr(0, s.size() - 1);
  if (s.back() == 'I') DropSymPyTimes(body);
  body = TrimTextBlanks(body);
  double re = 0.0;
  std::string_view imText = body;
  if (const std::size_t split = ImaginarySign(body); split != std::string_view::npos) {
    std::optional<NumberReading> parsed = ReadPart(body.substr(0, split));
    if (!parsed) return std::nullopt;
    re = parsed->value;
    parts.re = std::move(parsed->exact);
    imText = body.substr(split);
  }
  // The imaginary part: a sign, perhaps blanks, and a magnitude that may be
  // left out ("-i", "2+i").
  bool negative = false;
  if (!imText.empty() && IsSign(imText.front())) {
    negative = imText.front() == '-';
    imText = TrimTextBlanks(imText.substr(1));
  }
  double im = 1.0;
  if (!imText.empty()) {
    if (IsSign(imText.front())) return std::nullopt;
    std::optional<NumberReading> parsed = ReadNumber(imText);
    if (!parsed) return std::nullopt;
    im = parsed->value;
    if (parsed->exact) parts.im = negative ? Negated(*parsed->exact) : *parsed->exact;
  }
  return Complex{re, negative ? -im : im};
}

void KeepExactParts(ExactCells& cells, int row, int column, ExactParts parts) {
  if (parts.re) cells.Set(row, column, CellPart::kRe, std::move(parts.re));
  if (parts.im) cells.Set(row, column, CellPart::kIm, std::move(parts.im));
}

bool HasNegativeMagnitude(std::string_view folded) {
  std::string_view s = TrimTextBlanks(folded);
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
  return ReadPolarText(s).status == PolarReadingStatus::NegativeMagnitude;
}
