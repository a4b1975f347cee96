#include "core/number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kDecimalLimit = 6;

// Computed, not written as literals: the small bound is pow(0.1, 6), which
// lies just above the double nearest 1e-6, so 1e-6 itself counts as small.
const double kLargeBound = std::pow(10.0, 15);
const double kSmallBound = std::pow(0.1, kDecimalLimit);

// pow(10, i) for i < 6; these powers are exact doubles.
constexpr double kPowersOfTen[kDecimalLimit] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5};

enum class Form { Fixed, Exponent };

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Uint128;

constexpr std::uint64_t kScale[kDecimalLimit + 1] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// printf's %.<precision>lf for the common values, written straight from the
// exact binary value: x = m * 2^e, so x * 10^precision = m * 10^precision *
// 2^e is an exact 128-bit integer shifted by e, rounded to nearest even as
// printf rounds. Returns the length written, or 0 when x is out of its reach
// (infinite, NaN, subnormal, or more than 19 or 20 digits), which the general
// conversion then handles.
std::size_t PrintFixedQuick(double x, int precision, char* out) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t digitsValue = 0;
  if ((bits << 1) != 0) {
    if (biased == 0 || biased == 0x7FF) return 0;
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int exponent = biased - 1075;
    const Uint128 scaled = Uint128{mantissa} * kScale[precision];  // below 2^73
    Uint128 value = 0;
    if (exponent >= 0) {
      if (exponent > 54) return 0;
      value = scaled << exponent;
    } else {
      const int shift = -exponent;
      if (shift > 120) return 0;
      value = scaled >> shift;
      const Uint128 rest = scaled & ((Uint128{1} << shift) - 1);
      const Uint128 half = Uint128{1} << (shift - 1);
      if (rest > half || (rest == half && (value & 1) != 0)) ++value;
    }
    if ((value >> 64) != 0) return 0;
    digitsValue = static_cast<std::uint64_t>(value);
  }

  char digits[24];
  const auto converted = std::to_chars(digits, digits + sizeof digits, digitsValue);
  const std::size_t count = static_cast<std::size_t>(converted.ptr - digits);
  const std::size_t decimals = static_cast<std::size_t>(precision);
  char* p = out;
  if (negative) *p++ = '-';  // printf writes "-0" and "-0.000000" too
  if (decimals == 0) {
    std::memcpy(p, digits, count);
    p += count;
  } else if (count <= decimals) {
    *p++ = '0';
    *p++ = '.';
    std::memset(p, '0', decimals - count);
    p += decimals - count;
    std::memcpy(p, digits, count);
    p += count;
  } else {
    std::memcpy(p, digits, count - decimals);
    p += count - decimals;
    *p++ = '.';
    std::memcpy(p, digits + (count - decimals), decimals);
    p += decimals;
  }
  return static_cast<std::size_t>(p - out);
}
#endif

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
  char quick[64];
#if defined(__SIZEOF_INT128__)
  if (form == Form::Fixed) {
    const std::size_t length = PrintFixedQuick(x, precision, quick);
    if (length != 0) return std::string(quick, length);
  }
#endif
  const auto format = form == Form::Fixed ? std::chars_format::fixed
                                          : std::chars_format::scientific;
  auto result = std::to_chars(quick, quick + sizeof quick, x, format, precision);
  if (result.ec == std::errc{}) return std::string(quick, result.ptr);

  std::string text(400, '\0');  // sign + 309 digits + point + 6 decimals fit
  result = std::to_chars(text.data(), text.data() + text.size(), x, format, precision);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  return text;
}

// Whether modf(y) would give a fractional part equal to 0, read from the
// bits instead of a library call: true for zeros, whole numbers and
// infinities, false for NaN.
bool HasNoFraction(double y) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(y);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) return fraction == 0;       // infinity; NaN has a fraction
  if (biased < 1023) return (bits << 1) == 0;      // |y| < 1: only zero is whole
  if (biased >= 1075) return true;                 // no bits below the point
  const int bitsBelowPoint = 1075 - biased;        // 1..52
  return (fraction & ((std::uint64_t{1} << bitsBelowPoint) - 1)) == 0;
}

}  // namespace

std::string FormatNumber(double x) {
  // Compares x itself: every negative value passes, however large.
  if (!(kLargeBound > x)) return Print(x, Form::Exponent, 6);

  Form fallback = Form::Fixed;
  for (int i = 0; i < kDecimalLimit; ++i) {
    const double y = x * kPowersOfTen[i];
    if (HasNoFraction(y)) return Print(x, Form::Fixed, i);
    fallback = kSmallBound > std::fabs(x) ? Form::Exponent : Form::Fixed;
  }
  return Print(x, fallback, 6);
}
