#pragma once

// The value of a typed number exactly, as plain data: a fraction such as
// 1/3 or a decimal with more digits than a double keeps.

#include <string>

// ± numerator / denominator · 10^exponent. Both are decimal digits with no
// leading and no trailing zero (trailing zeros go into the exponent); the
// denominator of a decimal is "1". Zero is never an ExactNumber.
struct ExactNumber {
  bool negative = false;
  std::string numerator;
  std::string denominator = "1";
  long long exponent = 0;

  friend bool operator==(const ExactNumber&, const ExactNumber&) = default;
};

inline ExactNumber Negated(ExactNumber value) {
  value.negative = !value.negative;
  return value;
}
