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

// The tests and the writer for parts that are doubles. A text rule written
// for parts in general takes a traits class of this shape.
struct DoubleParts {
  using Part = double;
  static bool IsZero(double v) { return v == 0.0; }
  static bool IsOne(double v) { return v == 1.0; }
  static bool IsMinusOne(double v) { return v == -1.0; }
  static bool IsNegative(double v) { return v < 0.0; }
  static bool IsPositive(double v) { return v > 0.0; }
  static void Append(std::string& text, double v) { AppendNumber(text, v); }
};

// A blank and a purely imaginary value: " i" and " -i" without the digit 1,
// otherwise the number text followed by "i".
template <class Parts>
void AppendSpacedImaginaryOf(std::string& text, const typename Parts::Part& im) {
  if (Parts::IsOne(im)) {
    text += " i";
  } else if (Parts::IsMinusOne(im)) {
    text += " -i";
  } else {
    text += ' ';
    Parts::Append(text, im);
    text += 'i';
  }
}

inline void AppendSpacedImaginary(std::string& text, double im) {
  AppendSpacedImaginaryOf<DoubleParts>(text, im);
}
