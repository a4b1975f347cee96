#pragma once

// The polar text of one complex value, r∠θ°, with the number text of
// FormatNumber for the magnitude r and the angle θ in degrees (ShownPolar),
// and its reading.
//
// In the listing and in the solution text a value is written as follows
// (the rectangular rules with the sign carried by the angle):
//   constant                  " " r∠θ°          (never in parentheses)
//   first term before a name  " (" r∠θ° ")"     " " alone for exactly 1
//   later term before a name  "+(" r∠θ° ")"     "+" alone for exactly 1
// A term of 1 needs no number in either form; every other value, -1 and i
// included, is written with its magnitude and angle (1∠180°, 1∠90°).

#include <optional>
#include <string>
#include <string_view>

#include "core/complex.h"
#include "core/exact_number.h"
#include "core/number_parsing.h"

inline constexpr std::string_view kAngleSign = "∠";
inline constexpr std::string_view kDegreeSign = "°";
// What a Japanese input method offers beside "°" for "ど"; read as it.
inline constexpr std::string_view kKanaDegreeSign = "゜";

// "r∠θ°"
void AppendPolar(std::string& text, double re, double im);
std::string FormatPolar(double re, double im);

// The pieces above, for a value that is not 0 + 0i; the caller appends the
// name x[k] or t[j] after a term.
void AppendPolarConstant(std::string& text, double re, double im);
void AppendPolarFirstTerm(std::string& text, double re, double im);
void AppendPolarLaterTerm(std::string& text, double re, double im);

enum class PolarReadingStatus {
  NotPolar,           // no "∠" and no "<": some other kind of text
  Read,
  NotANumber,         // r or θ is not a number, or there is more than one "∠"
  NegativeMagnitude,  // r < 0 (-0 counts as 0)
};

struct PolarReading {
  PolarReadingStatus status = PolarReadingStatus::NotPolar;
  Complex value;
  // The exact parts of a fraction or long decimal r on an axis (1/3∠90°).
  std::optional<ExactNumber> reExact;
  std::optional<ExactNumber> imExact;
};

// "10∠30°", "10∠30", "10∠-45.5°", "10<30", "1/3∠90", "10∠30゜", blanks
// around each piece allowed. r and θ are read as a part box reads its text
// (ReadNumber). The text must already have its full-width forms folded
// (FoldFullWidthForms).
PolarReading ReadPolarText(std::string_view folded);

// An angle box's text: a number as ReadNumber reads it, optionally followed
// by one degree sign ("30°", "30 ゜", "３０°").
std::optional<NumberReading> ReadAngle(std::string_view utf8, NumberFault* fault = nullptr);

// The magnitude and angle texts of a whole polar value typed into one box
// ("10∠30°", "(10<30)", "１０∠３０°"), for the two part boxes: any text
// ReadPolarText reads, also in parentheses, or one whose only fault is a
// negative magnitude (so that the magnitude box tells of it). The angle text
// has no degree sign.
struct PolarPieces {
  std::string magnitude;
  std::string angle;
};
std::optional<PolarPieces> SplitPolarValue(std::string_view utf8);
