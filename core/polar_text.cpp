/*
 * Writes a complex value as magnitude, angle sign and degrees, and reads such text back. Every
 * writer ends in AppendPolar, which takes its two numbers from ShownPolar. Reading goes the other
 * way: the text is split at its first angle sign, ReadNumber judges both pieces, and FromPolar
 * builds the value. ReadPolarText expects folded text, while ReadAngle and SplitPolarValue fold
 * their input themselves.
 */
#include "core/polar_text.h"

#include "core/number_parsing.h"
#include "core/polar_form.h"
#include "core/text_append.h"

namespace {

// An imaginary part of -0 compares equal to 0, so it also counts as exactly 1.
bool IsOne(double re, double im) { return re == 1.0 && im == 0.0; }

// `lead` and the bracketed value, or `lead` alone for exactly 1.
void AppendPolarTerm(std::string& text, double re, double im, char lead) {
  text += lead;
  if (IsOne(re, im)) return;
  text += '(';
  AppendPolar(text, re, im);
  text += ')';
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

void AppendPolar(std::string& text, double re, double im) {
  const PolarParts shown = ShownPolar(re, im);
  AppendNumber(text, shown.magnitude);
  text += kAngleSign;
  AppendNumber(text, shown.degrees);
  text += kDegreeSign;
}

std::string FormatPolar(double re, double im) {
  std::string text;
  AppendPolar(text, re, im);
  return text;
}

void AppendPolarConstant(std::string& text, double re, double im) {
  text += ' ';
  AppendPolar(text, re, im);
}

void AppendPolarFirstTerm(std::string& text, double re, double im) { AppendPolarTerm(text, re, im, ' '); }

void AppendPolarLaterTerm(std::string& text, double re, double im) { AppendPolarTerm(text, re, im, '+'); }

namespace {

// Takes off one sign at most: "30°°" becomes "30°", which ReadNumber then rejects.
std::string_view WithoutDegreeSign(std::string_view s) {
  s = Trimmed(s);
  for (const std::string_view sign : {kDegreeSign, kKanaDegreeSign}) {
    if (s.ends_with(sign)) return Trimmed(s.substr(0, s.size() - sign.size()));
  }
  return s;
}

// The text before and after the first "∠" or "<".
std::optional<PolarPieces> SplitAtAngleSign(std::string_view folded) {
  std::size_t split = folded.find(kAngleSign);
  std::size_t signLength = kAngleSign.size();
  const std::size_t ascii = folded.find('<');
  // npos is the largest size_t, so this also picks '<' when there is no "∠", and leaves npos when
  // neither is present. A second sign stays in the angle piece: "1∠2∠3" gives "2∠3", which is no
  // number.
  if (ascii < split) {
    split = ascii;
    signLength = 1;
  }
  if (split == std::string_view::npos) return std::nullopt;
  return PolarPieces{std::string(Trimmed(folded.substr(0, split))),
                     std::string(WithoutDegreeSign(folded.substr(split + signLength)))};
}

}  // namespace

PolarReading ReadPolarText(std::string_view folded) {
  const std::optional<PolarPieces> pieces = SplitAtAngleSign(folded);
  if (!pieces) return {};

  PolarReading reading;
  reading.status = PolarReadingStatus::NotANumber;
  const std::optional<NumberReading> magnitude = ReadNumber(pieces->magnitude);
  const std::optional<NumberReading> degrees = ReadNumber(pieces->angle);
  if (!magnitude || !degrees) return reading;
  // A tiny negative such as -1e-400 rounds to -0.0, which is not below zero; only its exact value
  // still carries the sign.
  if (magnitude->value < 0.0 || (magnitude->exact && magnitude->exact->negative)) {
    reading.status = PolarReadingStatus::NegativeMagnitude;
    return reading;
  }
  reading.status = PolarReadingStatus::Read;
  reading.value = FromPolar(magnitude->value, degrees->value);
  if (magnitude->exact) {
    // Off the axes both parts stay empty; 1/3∠90 fills only imExact.
    ExactPolarParts exact = ExactPartsOf(*magnitude->exact, degrees->value);
    reading.reExact = std::move(exact.re);
    reading.imExact = std::move(exact.im);
  }
  return reading;
}

std::optional<NumberReading> ReadAngle(std::string_view utf8, NumberFault* fault) {
  const std::optional<std::string> folded = FoldFullWidthForms(utf8);
  if (!folded) return ReadNumber(utf8, fault);  // invalid UTF-8: its refusal
  return ReadNumber(WithoutDegreeSign(*folded), fault);
}

std::optional<PolarPieces> SplitPolarValue(std::string_view utf8) {
  const std::optional<std::string> folded = FoldFullWidthForms(utf8);
  if (!folded) return std::nullopt;
  std::string_view s = Trimmed(*folded);
  // The size test keeps a lone parenthesis from matching as both front and back.
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
  const PolarReadingStatus status = ReadPolarText(s).status;
  if (status != PolarReadingStatus::Read && status != PolarReadingStatus::NegativeMagnitude) return std::nullopt;
  // The pieces are copied into strings because s only views the local folded text.
  return SplitAtAngleSign(s);
}
