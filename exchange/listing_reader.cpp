/*
 * Recognises and reads a system written one equation per line, such as "<1> 2 x[1] - x[2] = 3",
 * into a dense table with the constant in the last column. Each line is first parsed on its own
 * into a list of terms and a constant. A line may name just some unknowns, so the size is known
 * only after the last line, and the table is allocated and filled in a second pass. The first line
 * that fails supplies the message and ends the reading before ok is set.
 */
#include "exchange/listing_reader.h"

#include <algorithm>
#include <optional>

#include "exchange/cell_reading.h"
#include "exchange/system_reader.h"

namespace {

// The unknown's number counts from 1, as in the text.
struct Term {
  int unknown;
  Complex coefficient;
  ExactParts exact;
};

// The list of terms stays empty for "[NoData]" and for a left side of "0"; the row then keeps its
// default coefficients.
struct Equation {
  int number = 0;
  std::vector<Term> terms;
  Complex constant;
  ExactParts constantExact;
};

// The decimal number of a run of digits (blanks around allowed), capped so
// that a long run cannot overflow; nullopt when it is not one.
std::optional<int> ReadIndex(std::string_view text) {
  text = TrimTextBlanks(text);
  if (text.empty()) return std::nullopt;
  long value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    // value is at most 1000000 before each step, so the product stays below 10000010 and fits even
    // a 32-bit long. Zero passes here, and the callers refuse it.
    value = std::min(value * 10 + (c - '0'), 1000000L);
  }
  return int(value);
}

// The coefficient in front of an unknown: nothing or a lone sign (1, -1), a
// signed number or imaginary number ("-2.5", "+3i", "-i"), or a signed
// parenthesised complex number ("+(2-3i)").
std::optional<Complex> ReadCoefficient(std::string_view text, bool first, ExactParts& exact) {
  text = TrimTextBlanks(text);
  bool negative = false;
  std::string_view rest = text;
  if (!rest.empty() && IsSign(rest.front())) {
    negative = rest.front() == '-';
    rest = TrimTextBlanks(rest.substr(1));
  } else if (!first) {
    return std::nullopt;  // a later term needs its sign
  }
  if (rest.empty()) return Complex{negative ? -1.0 : 1.0, 0.0};
  if (rest.front() == '(') {
    const std::optional<Complex> value = ReadComplexCell(rest, &exact);
    if (!value || !negative) return value;
    // The sign in front applies to both parts, and the exact values must turn with the doubles:
    // "-(2-3i)" becomes -2+3i.
    if (exact.re) exact.re = Negated(*exact.re);
    if (exact.im) exact.im = Negated(*exact.im);
    return Complex{-value->re, -value->im};
  }
  // The sign goes with the number, so that "-3i" has the real part +0.
  std::string signedText = negative ? "-" : "";
  signedText += rest;
  return ReadComplexCell(signedText, &exact);
}

std::string RangeMessage(const std::string& what) {
  return what + "があります。1 から " + std::to_string(kMaxPastedEquations) + " 式までです。";
}

// Reads one line into `equation`; the message when it is not an equation.
std::string ReadEquationLine(const TextLine& line, Equation& equation) {
  const std::string where = LineName(line.number);
  const std::string_view s = TrimTextBlanks(line.text);
  const std::size_t headEnd = s.find('>');
  std::optional<int> number;
  if (!s.empty() && s.front() == '<' && headEnd != std::string_view::npos) {
    number = ReadIndex(s.substr(1, headEnd - 1));
  }
  if (!number) return where + "は「<1>」のような式の番号で始まっていません。";
  if (*number < 1) return where + "の式の番号" + Quoted(s.substr(0, headEnd + 1)) + "は 1 からです。";
  if (*number > kMaxPastedEquations) {
    return RangeMessage(where + "に式 <" + ShownText(TrimTextBlanks(s.substr(1, headEnd - 1))) + "> ");
  }
  equation.number = *number;

  const std::string_view rest = TrimTextBlanks(s.substr(headEnd + 1));
  // Blanks are dropped just for this comparison, so "[No Data]" matches too.
  std::string compact;
  for (const char c : rest) {
    if (!IsTextBlank(c)) compact.push_back(c);
  }
  if (compact == "[NoData]") return {};

  const std::size_t equals = rest.find('=');
  if (equals == std::string_view::npos) return where + "に「=」がありません。";
  if (rest.find('=', equals + 1) != std::string_view::npos) return where + "に「=」が 2 つ以上あります。";
  const std::string_view left = TrimTextBlanks(rest.substr(0, equals));
  const std::string_view right = TrimTextBlanks(rest.substr(equals + 1));

  const std::optional<Complex> constant = ReadComplexCell(right, &equation.constantExact);
  if (!constant) return where + "の右辺" + Quoted(right) + "は数値として読めません。";
  equation.constant = *constant;

  if (left == "0") return {};  // an all-zero left side
  std::size_t pos = 0;
  // Each pass takes the text from pos to the next "x[" as the coefficient. For "2 x[1] - x[3]" the
  // first pass reads "2" for unknown 1 and moves pos past the "]"; the second reads "-", which
  // gives -1 for unknown 3.
  while (pos < left.size()) {
    const std::size_t name = left.find("x[", pos);
    if (name == std::string_view::npos) {
      return where + "の" + Quoted(TrimTextBlanks(left.substr(pos))) + "は x[1] のような項として読めません。";
    }
    const std::size_t close = left.find(']', name);
    const std::optional<int> unknown =
        close == std::string_view::npos ? std::nullopt : ReadIndex(left.substr(name + 2, close - name - 2));
    const std::string_view nameText =
        left.substr(name, close == std::string_view::npos ? std::string_view::npos : close - name + 1);
    // An unclosed "x[" leaves unknown empty as well, so it ends here, before close is used to
    // advance pos.
    if (!unknown || *unknown < 1) return where + "の" + Quoted(nameText) + "は未知数として読めません。";
    if (*unknown > kMaxPastedEquations) {
      return where + "に未知数 " + ShownText(nameText) + " があります。x[1] から x[" +
             std::to_string(kMaxPastedEquations) + "] までです。";
    }
    const std::string_view coefficientText = left.substr(pos, name - pos);
    ExactParts exact;
    const std::optional<Complex> coefficient =
        ReadCoefficient(coefficientText, equation.terms.empty(), exact);
    if (!coefficient) {
      return where + "の x[" + std::to_string(*unknown) + "] の係数" +
             Quoted(TrimTextBlanks(coefficientText)) + "は数値として読めません。";
    }
    // Without this check the second pass would silently keep the later of two coefficients.
    for (const Term& term : equation.terms) {
      if (term.unknown == *unknown) return where + "に x[" + std::to_string(*unknown) + "] が 2 回あります。";
    }
    equation.terms.push_back({*unknown, *coefficient, std::move(exact)});
    pos = close + 1;
  }
  return {};
}

}  // namespace

bool LooksLikeListing(const std::vector<TextLine>& lines) {
  if (lines.empty()) return false;
  // An unknown's name marks the notation too, so that equations written
  // without their heads are told what is missing.
  const std::string_view first = TrimTextBlanks(lines.front().text);
  return (!first.empty() && first.front() == '<') || first.find("x[") != std::string_view::npos;
}

SystemReading ReadListing(const std::vector<TextLine>& lines) {
  SystemReading reading;
  std::vector<Equation> equations;
  equations.reserve(lines.size());
  std::vector<int> lineOfEquation(kMaxPastedEquations + 1, 0);
  int n = 0;
  for (const TextLine& line : lines) {
    Equation equation;
    reading.error = ReadEquationLine(line, equation);
    if (!reading.error.empty()) return reading;
    // The index is in range because a line read without a message has a number from 1 to
    // kMaxPastedEquations; 0 marks an equation not seen yet.
    int& seen = lineOfEquation[equation.number];
    if (seen != 0) {
      reading.error = LineName(line.number) + "の式 <" + std::to_string(equation.number) + "> は " +
                      LineName(seen) + "にもあります。";
      return reading;
    }
    seen = line.number;
    // The larger of the highest equation number and the highest unknown makes the system square:
    // <1> and <2> with x[4] give n = 4, and rows 3 and 4 keep their defaults.
    n = std::max(n, equation.number);
    for (const Term& term : equation.terms) n = std::max(n, term.unknown);
    equations.push_back(std::move(equation));
  }

  PastedSystem& system = reading.system;
  system.n = n;
  system.cells.assign(std::size_t(n) * std::size_t(n + 1), Complex{});
  for (Equation& equation : equations) {
    for (Term& term : equation.terms) {
      system.At(equation.number, term.unknown) = term.coefficient;
      // The exact cells count rows and columns from 0, the text from 1, so the constant's column
      // is n here but n + 1 in At.
      KeepExactParts(system.exact, equation.number - 1, term.unknown - 1, std::move(term.exact));
    }
    system.At(equation.number, n + 1) = equation.constant;
    KeepExactParts(system.exact, equation.number - 1, n, std::move(equation.constantExact));
  }
  reading.ok = true;
  return reading;
}
