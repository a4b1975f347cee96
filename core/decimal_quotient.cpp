#include "core/decimal_quotient.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

__extension__ typedef unsigned __int128 Wide;

// Digits of a divisor that fit the wide remainder arithmetic: r < 10^37, so
// r * 10 + 9 stays below 2^128.
constexpr std::size_t kDivisorDigits = 37;
// Far more than any rounding needs but the closest calls.
constexpr int kMostDigits = 1280;

Wide WideOf(std::string_view digits) {
  Wide value = 0;
  for (const char c : digits) value = value * 10 + Wide(c - '0');
  return value;
}

// The leading quotient digits q of numerator / divisor: the quotient lies in
// [q, q + 1) · 10^scale, and is q · 10^scale exactly when `exact`.
struct QuotientDigits {
  std::string digits;
  long long scale = 0;
  bool exact = false;
};

QuotientDigits Divide(std::string_view numerator, Wide divisor, int significant) {
  QuotientDigits out;
  Wide rest = 0;
  std::size_t step = 0;
  while (true) {
    const int digit = step < numerator.size() ? numerator[step] - '0' : 0;
    rest = rest * 10 + Wide(digit);
    const int q = int(rest / divisor);
    rest %= divisor;
    ++step;
    if (!out.digits.empty() || q != 0) out.digits.push_back(char('0' + q));
    if (step >= numerator.size() && rest == 0) {
      out.exact = true;
      break;
    }
    if (int(out.digits.size()) >= significant) break;
  }
  out.scale = static_cast<long long>(numerator.size()) - static_cast<long long>(step);
  return out;
}

// The digits one unit in their last place higher.
std::string Incremented(std::string digits) {
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) {
    digits.insert(digits.begin(), '1');
  } else {
    ++digits[i - 1];
  }
  return digits;
}

// The double nearest to digits · 10^exponent, by strtod.
double NearestOf(const std::string& digits, long long exponent) {
  // Beyond these the double is 0 or infinite anyway; keeps the text short.
  const long long length = static_cast<long long>(digits.size());
  exponent = std::clamp(exponent, -length - 500, 500 - length);
  const std::string text = digits + "e" + std::to_string(exponent);
  return std::strtod(text.c_str(), nullptr);
}

ExactNumber DecimalOf(std::string digits, long long exponent) {
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  ExactNumber value;
  value.numerator = std::move(digits);
  value.exponent = exponent;
  return value;
}

}  // namespace

DecimalQuotient DivideDecimals(std::string_view numerator, std::string_view denominator,
                               long long exponent) {
  DecimalQuotient out;
  if (denominator.size() <= kDivisorDigits) {
    const Wide divisor = WideOf(denominator);
    for (int significant = 20;; significant *= 2) {
      const QuotientDigits q = Divide(numerator, divisor, significant);
      const long long at = exponent + q.scale;
      out.magnitude = NearestOf(q.digits, at);
      if (q.exact) {
        out.decimal = DecimalOf(q.digits, at);
        return out;
      }
      // Every value in [q, q + 1) · 10^at rounds alike when both ends do.
      if (out.magnitude == NearestOf(Incremented(q.digits), at) || significant >= kMostDigits) {
        return out;
      }
    }
  }
  // denominator = (cut + f) · 10^dropped with 0 <= f < 1: the quotient lies
  // above numerator / (cut + 1) and at most numerator / cut.
  const std::string_view kept = denominator.substr(0, kDivisorDigits);
  const long long dropped = static_cast<long long>(denominator.size() - kDivisorDigits);
  const Wide cut = WideOf(kept);
  const QuotientDigits lower = Divide(numerator, cut + 1, 60);
  out.magnitude = NearestOf(lower.digits, exponent - dropped + lower.scale);
  return out;
}
