#pragma once

// The readings of a box's text as an integer or as a number, the way the
// data exchange reads the boxes. Pure functions: no locale, no toolkit.
//
// An integer: optional blanks, an optional sign, decimal digits, optional
// blanks; it must fit a 32-bit int.
// A number: optional blanks, an optional sign, digits with an optional
// decimal point (at least one digit in all), an optional exponent (e or E,
// optional sign, digits), optional blanks. The decimal point is always '.'.
// A number beyond the range of double is rejected; one too small for a
// double rounds as usual (to a subnormal or to zero).
// A number may also be a fraction p/q of two such decimals, blanks allowed
// around the slash ("1/3", "-2.5/7", "1e3/3", "1 / -3"); its double is the
// one nearest to the exact quotient, and q must not be zero.
//
// Blanks are the ASCII space and tab and the full-width blank U+3000. The
// full-width forms an input method types (０-９, ．, ＋, －, ｅ, Ｅ, ／) count
// as their ASCII twins; so do "ー" (U+30FC) and "−" (U+2212), typed for a
// minus sign, and "。" (U+3002), typed for the decimal point. Empty text,
// "inf", "nan", hexadecimal forms, invalid UTF-8 and everything else are
// rejected.

#include <optional>
#include <string>
#include <string_view>

#include "core/exact_number.h"

std::optional<int> ParseInteger(std::string_view utf8);
std::optional<double> ParseNumber(std::string_view utf8);

// A number's double and, where that double's shortest decimal is not the
// number as typed (1/3, 0.10000000000000001, 1e-400), its exact value. A
// value below 10^-1000 (a fraction: below about that) is zero without one.
struct NumberReading {
  double value = 0.0;
  std::optional<ExactNumber> exact;
};
enum class NumberFault { kNotANumber, kZeroDenominator };
// `fault`, when given, tells why a text is no number.
std::optional<NumberReading> ReadNumber(std::string_view utf8, NumberFault* fault = nullptr);

// The text with every form above replaced by its ASCII twin (and
// the full-width blank by a space); nullopt when the text is not valid UTF-8.
std::optional<std::string> FoldFullWidthForms(std::string_view utf8);
