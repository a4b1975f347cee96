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
//
// Blanks are the ASCII space and tab and the full-width blank U+3000. The
// full-width forms an input method types (０-９, ．, ＋, －, ｅ, Ｅ) count as
// their ASCII twins; so do "ー" (U+30FC) and "−" (U+2212), typed for a minus
// sign, and "。" (U+3002), typed for the decimal point. Empty text, "inf", "nan", hexadecimal forms, invalid
// UTF-8 and everything else are rejected.

#include <optional>
#include <string>
#include <string_view>

std::optional<int> ParseInteger(std::string_view utf8);
std::optional<double> ParseNumber(std::string_view utf8);

// The text with every form above replaced by its ASCII twin (and
// the full-width blank by a space); nullopt when the text is not valid UTF-8.
std::optional<std::string> FoldFullWidthForms(std::string_view utf8);
