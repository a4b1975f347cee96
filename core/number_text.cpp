#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kDecimalLimit = 6;

// Computed, not written as literals: the small bound is pow(0.1, 6), which
// lies just above the double nearest 1e-6, so 1e-6 itself counts as small.
const double kLargeBound = std::pow(10.0, 15);
const double kSmallBound = std::pow(0.1, kDecimalLimit);

// pow(10, i) for i < 6; these powers are exact doubles.
constexpr double kPowersOfTen[kDecimalLimit] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5};

enum class Form { Fixed, Exponent };

// Same digits as printf's %.<precision>lf / %.<precision>le. A value too long
// for the quick buffer (a negative value of huge magnitude has over 300
// integer digits) is written into a string sized for the longest double.
std::string Print(double x, Form form, int precision) {
  if (!std::isfinite(x)) {
    // printf's own words for infinities and NaN.
    char text[8];
    const int length = std::snprintf(text, sizeof text, "%f", x);
    return std::string(text, static_cast<std::size_t>(length));
  }
  const auto format = form == Form::Fixed ? std::chars_format::fixed
                                          : std::chars_format::scientific;
  char quick[64];
  auto result = std::to_chars(quick, quick + sizeof quick, x, format, precision);
  if (result.ec == std::errc{}) return std::string(quick, result.ptr);

  std::string text(400, '\0');  // sign + 309 digits + point + 6 decimals fit
  result = std::to_chars(text.data(), text.data() + text.size(), x, format, precision);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  return text;
}

}  // namespace

std::string FormatNumber(double x) {
  // Compares x itself: every negative value passes, however large.
  if (!(kLargeBound > x)) return Print(x, Form::Exponent, 6);

  Form fallback = Form::Fixed;
  for (int i = 0; i < kDecimalLimit; ++i) {
    const double y = x * kPowersOfTen[i];
    double integral = 0.0;
    if (std::modf(y, &integral) == 0.0) return Print(x, Form::Fixed, i);
    fallback = kSmallBound > std::fabs(x) ? Form::Exponent : Form::Fixed;
  }
  return Print(x, fallback, 6);
}
