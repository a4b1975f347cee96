#pragma once

#include <string>

// The text of one double as the user sees it: the shortest fixed-point form
// with at most five decimals that holds the value exactly; otherwise six
// decimals, or the exponent form for magnitudes below about 1e-6; values of
// 1e15 and more (and +inf, NaN) always in exponent form.
std::string FormatNumber(double x);
