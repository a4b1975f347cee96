#include "core/number_parsing.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>

#include "core/decimal_quotient.h"
#include "core/utf8.h"

namespace {

// The ASCII twin of a full-width form or of an input method's sign or
// point, or 0.
char AsciiTwin(long code) {
  if (code >= 0xFF10 && code <= 0xFF19) return static_cast<char>('0' + (code - 0xFF10));
  switch (code) {
    case 0xFF0E: return '.';
    case 0xFF0B: return '+';
    case 0xFF0D: return '-';
    case 0x30FC: return '-';  // the long vowel mark a Japanese input method types for minus
    case 0x2212: return '-';  // the minus sign
    case 0x3002: return '.';  // the ideographic full stop, typed for the point
    case 0xFF0F: return '/';
    case 0xFF45: return 'e';
    case 0xFF25: return 'E';
    case 0x3000: return ' ';
    default: return 0;
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text between leading and trailing blanks.
std::string_view TrimBlanks(std::string_view s) {
  std::size_t begin = 0;
  std::size_t end = s.size();
  while (begin < end && IsBlank(s[begin])) ++begin;
  while (end > begin && IsBlank(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

// A C locale of our own, so that '.' is the decimal point whatever the
// program's locale says.
locale_t ClassicLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// Far beyond the exponent of any double: a larger one only says "huge".
constexpr long long kExponentCap = 1'000'000'000'000'000;
// An exact value below 10^-1000 (an order of magnitude of -1000 or less)
// is not kept: its double is zero, and an exponent of its own size would
// cost the exact reduction as much.
constexpr long long kLeastExactOrder = -1000;
// Above 10^400 every value is beyond the range of double.
constexpr long long kGreatestOrder = 400;

// A decimal as typed, read exactly: ± digits · 10^exponent, the digits
// without leading or trailing zeros (none for zero).
struct DecimalForm {
  bool negative = false;
  std::string digits;
  long long exponent = 0;
  bool capped = false;  // the exponent's text was beyond kExponentCap
};

// Optional sign, digits with an optional point (at least one digit), an
// optional exponent; nothing else.
std::optional<DecimalForm> ReadDecimalForm(std::string_view s) {
  DecimalForm form;
  form.digits.reserve(s.size());
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) form.negative = s[i++] == '-';
  int digits = 0;
  long long fraction = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      ++digits;
      if (point) ++fraction;
      if (!form.digits.empty() || s[i] != '0') form.digits.push_back(s[i]);
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int exponentDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      ++exponentDigits;
      exponent = exponent * 10 + (s[i] - '0');
      if (exponent > kExponentCap) {
        exponent = kExponentCap;
        form.capped = true;
      }
    }
    if (exponentDigits == 0) return std::nullopt;
    if (negative) exponent = -exponent;
  }
  if (i != s.size()) return std::nullopt;
  // Leading zeros were never kept; each digit after the point is a tenth.
  if (form.digits.empty()) return form;
  form.exponent = exponent - fraction;
  while (form.digits.back() == '0') {
    form.digits.pop_back();
    ++form.exponent;
  }
  return form;
}

// The order of magnitude of an exact value: a decimal lies in
// [10^(order - 1), 10^order), a fraction within a factor of ten of that.
long long OrderOf(const ExactNumber& value) {
  return value.exponent + static_cast<long long>(value.numerator.size()) -
         static_cast<long long>(value.denominator.size()) + 1;
}

// Whether ± digits · 10^exponent is the shortest decimal that reads back
// to the finite non-zero x.
bool IsShortestDecimalOf(double x, bool negative, std::string_view digits, long long exponent) {
  if (negative != std::signbit(x)) return false;
  // Any decimal of at most 15 significant digits is the shortest one of the
  // normal double it reads as: no two of them read as the same double.
  if (digits.size() <= 15 && std::fabs(x) >= std::numeric_limits<double>::min()) return true;
  char text[64];
  const char* const end = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific).ptr;
  // "-d.ddde+XX": the digits without trailing zeros, then the exponent of
  // the first.
  const char* at = text + (text[0] == '-');
  std::size_t matched = 0;
  for (; at != end && *at != 'e'; ++at) {
    if (*at == '.') continue;
    if (matched == digits.size() || digits[matched] != *at) return false;
    ++matched;
  }
  int first = 0;
  std::from_chars(at + 1 + (at[1] == '+'), end, first);
  return matched == digits.size() && exponent == first - static_cast<long long>(matched - 1);
}

// The exact value to keep beside x: none where x's shortest decimal is it,
// nor for a value too small to keep.
std::optional<ExactNumber> ExactBeside(double x, ExactNumber exact) {
  if (OrderOf(exact) <= kLeastExactOrder) return std::nullopt;
  if (x != 0.0 && exact.denominator == "1" &&
      IsShortestDecimalOf(x, exact.negative, exact.numerator, exact.exponent)) {
    return std::nullopt;
  }
  return exact;
}

std::optional<NumberReading> Fails(NumberFault fault, NumberFault* report) {
  if (report != nullptr) *report = fault;
  return std::nullopt;
}

std::optional<NumberReading> ReadDecimal(std::string_view token, NumberFault* fault) {
  std::optional<DecimalForm> form = ReadDecimalForm(token);
  if (!form) return Fails(NumberFault::kNotANumber, fault);
  // The double from strtod, which rounds correctly.
  const std::string text(token);
  char* end = nullptr;
  errno = 0;
  const double value = strtod_l(text.c_str(), &end, ClassicLocale());
  if (end != text.c_str() + text.size()) return Fails(NumberFault::kNotANumber, fault);
  if (!std::isfinite(value)) return Fails(NumberFault::kNotANumber, fault);  // beyond double
  // An underflow (errno ERANGE, finite result) rounds as usual.
  NumberReading reading;
  reading.value = value;
  if (!form->digits.empty()) {
    reading.exact = ExactBeside(value, {form->negative, std::move(form->digits), "1", form->exponent});
  }
  return reading;
}

std::optional<NumberReading> ReadFraction(std::string_view numeratorText,
                                          std::string_view denominatorText, NumberFault* fault) {
  const std::optional<DecimalForm> p = ReadDecimalForm(TrimBlanks(numeratorText));
  const std::optional<DecimalForm> q = ReadDecimalForm(TrimBlanks(denominatorText));
  if (!p || !q) return Fails(NumberFault::kNotANumber, fault);
  if (q->digits.empty()) return Fails(NumberFault::kZeroDenominator, fault);
  const bool negative = p->negative != q->negative;
  NumberReading reading;
  reading.value = negative ? -0.0 : 0.0;
  if (p->digits.empty()) return reading;
  // Two exponents beyond the cap leave their difference unknown.
  if (p->capped && q->capped) return Fails(NumberFault::kNotANumber, fault);
  const long long exponent = p->exponent - q->exponent;
  const long long order = OrderOf({false, p->digits, q->digits, exponent});
  if (order > kGreatestOrder) return Fails(NumberFault::kNotANumber, fault);
  // Far too small for a double or an exact value: zero, as such a decimal reads.
  if (order < kLeastExactOrder - 2) return reading;
  const DecimalQuotient quotient = DivideDecimals(p->digits, q->digits, exponent);
  if (!std::isfinite(quotient.magnitude)) return Fails(NumberFault::kNotANumber, fault);
  reading.value = negative ? -quotient.magnitude : quotient.magnitude;
  ExactNumber exact = quotient.decimal ? *quotient.decimal
                                       : ExactNumber{false, p->digits, q->digits, exponent};
  exact.negative = negative;
  reading.exact = ExactBeside(reading.value, std::move(exact));
  return reading;
}

}  // namespace

std::optional<std::string> FoldFullWidthForms(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    const long code = DecodeUtf8(utf8, i);
    if (code < 0) return std::nullopt;
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (const char twin = AsciiTwin(code)) {
      out.push_back(twin);
    } else {
      out.append(utf8.substr(start, i - start));
    }
  }
  return out;
}

std::optional<int> ParseInteger(std::string_view utf8) {
  const std::optional<std::string> folded = FoldFullWidthForms(utf8);
  if (!folded) return std::nullopt;
  std::string_view s = TrimBlanks(*folded);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  // Accumulate as a negative number so that INT_MIN fits.
  constexpr std::int64_t kLimit = -static_cast<std::int64_t>(std::numeric_limits<int>::min());
  std::int64_t magnitude = 0;
  for (const char c : s) {
    if (!IsDigit(c)) return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kLimit) return std::nullopt;
  }
  if (!negative && magnitude > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(negative ? -magnitude : magnitude);
}

std::optional<NumberReading> ReadNumber(std::string_view utf8, NumberFault* fault) {
  const std::optional<std::string> folded = FoldFullWidthForms(utf8);
  if (!folded) return Fails(NumberFault::kNotANumber, fault);
  const std::string_view s = TrimBlanks(*folded);
  const std::size_t slash = s.find('/');
  if (slash == std::string_view::npos) return ReadDecimal(s, fault);
  return ReadFraction(s.substr(0, slash), s.substr(slash + 1), fault);
}

std::optional<double> ParseNumber(std::string_view utf8) {
  const std::optional<NumberReading> reading = ReadNumber(utf8);
  if (!reading) return std::nullopt;
  return reading->value;
}
