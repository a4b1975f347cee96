// The polar form on any bytes: read as a text, r∠θ° gives finite parts or
// no value, never a fault; read as two doubles, the value's polar text is
// written, and the magnitude and angle it shows convert back to the same
// bits whenever they are not the value's own magnitude and angle.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/number_parsing.h"
#include "core/polar_form.h"
#include "core/polar_text.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CheckShown(double re, double im) {
  const PolarParts exact = ToPolar(re, im);
  const PolarParts shown = ShownPolar(re, im);
  FUZZ_CHECK(!FormatPolar(re, im).empty());
  if (!std::isfinite(re) || !std::isfinite(im)) return;
  FUZZ_CHECK(exact.magnitude >= 0.0);
  FUZZ_CHECK(exact.degrees > -180.0 && exact.degrees <= 180.0);
  if (SameBits(shown.magnitude, exact.magnitude) && SameBits(shown.degrees, exact.degrees)) return;
  const Complex back = FromPolar(shown.magnitude, shown.degrees);
  FUZZ_CHECK(SameBits(back.re, re) && SameBits(back.im, im));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<std::string> folded = FoldFullWidthForms(text)) {
    const PolarReading reading = ReadPolarText(*folded);
    if (reading.status == PolarReadingStatus::Read) {
      FUZZ_CHECK(std::isfinite(reading.value.re) && std::isfinite(reading.value.im));
      // An axis leaves the other part exactly zero.
      if (reading.reExact) FUZZ_CHECK(reading.value.im == 0.0 && !reading.imExact);
      if (reading.imExact) FUZZ_CHECK(reading.value.re == 0.0);
    }
  }
  if (size >= 2 * sizeof(double)) {
    double re = 0.0;
    double im = 0.0;
    std::memcpy(&re, data, sizeof re);
    std::memcpy(&im, data + sizeof re, sizeof im);
    CheckShown(re, im);
    const Complex z = FromPolar(std::fabs(re), im);
    if (std::isfinite(re) && std::isfinite(im)) FUZZ_CHECK(std::isfinite(z.re) && std::isfinite(z.im));
  }
  return 0;
}
