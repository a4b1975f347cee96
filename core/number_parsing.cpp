#include "core/number_parsing.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>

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

std::optional<double> ParseNumber(std::string_view utf8) {
  const std::optional<std::string> folded = FoldFullWidthForms(utf8);
  if (!folded) return std::nullopt;
  const std::string_view s = TrimBlanks(*folded);
  // Check the whole form here; the conversion itself is left to strtod,
  // which rounds correctly.
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  int digits = 0;
  while (i < s.size() && IsDigit(s[i])) {
    ++i;
    ++digits;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      ++i;
      ++digits;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      ++i;
      ++exponentDigits;
    }
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;

  const std::string token(s);
  char* end = nullptr;
  errno = 0;
  const double value = strtod_l(token.c_str(), &end, ClassicLocale());
  if (end != token.c_str() + token.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;  // beyond the range of double
  return value;  // an underflow (errno ERANGE, finite result) rounds as usual
}
