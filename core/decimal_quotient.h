#pragma once

// The double nearest to a quotient of two decimals, by generating its
// decimal digits with machine integers and letting strtod round them: no
// big-number arithmetic.

#include <optional>
#include <string_view>

#include "core/exact_number.h"

struct DecimalQuotient {
  // The double nearest to the quotient's magnitude, ties to even; +inf
  // beyond the range of double.
  double magnitude = 0.0;
  // The quotient as a decimal (denominator "1"), when its digits end.
  std::optional<ExactNumber> decimal;
};

// numerator / denominator · 10^exponent for digit strings without leading
// or trailing zeros. Correctly rounded for denominators of up to 37
// significant digits; a longer one is cut to 37 digits, which bounds the
// quotient within about 1e-36 of its value, and the rounding is that of the
// lower bound (one unit in the last place off only when the quotient lies
// that close to a halfway point between two doubles).
DecimalQuotient DivideDecimals(std::string_view numerator, std::string_view denominator,
                               long long exponent);
