#pragma once

// Appending numbers to a text being built piece by piece, without
// temporary strings for the integers.

#include <charconv>
#include <string>

#include "core/number_text.h"

inline void AppendInteger(std::string& text, int value) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, result.ptr);
}

// The number text of `value` (FormatNumber).
inline void AppendNumber(std::string& text, double value) { text += FormatNumber(value); }

// A blank and a purely imaginary value: " i" and " -i" without the digit 1,
// otherwise the number text followed by "i".
inline void AppendSpacedImaginary(std::string& text, double im) {
  if (im == 1.0) {
    text += " i";
  } else if (im == -1.0) {
    text += " -i";
  } else {
    text += ' ';
    AppendNumber(text, im);
    text += 'i';
  }
}
