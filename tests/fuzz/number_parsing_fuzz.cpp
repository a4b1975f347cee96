// The readings of a box's text, on any bytes: none may fault, and what they
// accept must agree with each other and with the number text; an exact
// value kept beside a double, written back as a fraction, reads as itself.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/number_parsing.h"
#include "core/number_text.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto integer = ParseInteger(text);
  const auto number = ParseNumber(text);
  const auto folded = FoldFullWidthForms(text);
  if (integer || number) FUZZ_CHECK(folded.has_value());  // only valid UTF-8 is read
  // An integer text is a number text too, of the same value.
  if (integer) FUZZ_CHECK(number && *number == double(*integer));
  if (number) {
    FUZZ_CHECK(std::isfinite(*number));
    // The text the boxes show for the value reads back as a number.
    FUZZ_CHECK(ParseNumber(FormatNumber(*number)).has_value());
  }
  const auto reading = ReadNumber(text);
  FUZZ_CHECK(reading.has_value() == number.has_value());
  if (reading && reading->exact) {
    const ExactNumber& exact = *reading->exact;
    FUZZ_CHECK(!exact.numerator.empty() && exact.numerator.front() != '0' &&
               exact.numerator.back() != '0');
    FUZZ_CHECK(!exact.denominator.empty() && exact.denominator.front() != '0');
    const std::string again = (exact.negative ? "-" : "") + exact.numerator + "e" +
                              std::to_string(exact.exponent) + "/" + exact.denominator;
    const auto reread = ReadNumber(again);
    FUZZ_CHECK(reread && reread->exact == reading->exact);
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(reread->value) ==
               std::bit_cast<std::uint64_t>(reading->value));
  }
  return 0;
}
