// The two readings of a box's text, on any bytes: neither may fault, and
// what they accept must agree with each other and with the number text.

#include <cmath>
#include <cstddef>
#include <cstdint>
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
  return 0;
}
