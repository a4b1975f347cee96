// The reader of pasted systems, on any bytes: it may not fault, it gives a
// system of 1 to 100 equations of finite cells or a message (short, and
// UTF-8 for the message box), every exact value it kept lies inside the
// system and reads as its cell's double, and a system it read, written back
// as a grid or a matrix, reads back bit for bit.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/equation_store.h"
#include "core/number_parsing.h"
#include "exchange/system_reader.h"
#include "exchange/system_writer.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CheckReadsBack(const PastedSystem& system, const std::string& written) {
  const SystemReading again = ReadSystemText(written);
  FUZZ_CHECK(again.ok && again.system.n == system.n);
  for (std::size_t i = 0; i < system.cells.size(); ++i) {
    FUZZ_CHECK(SameBits(again.system.cells[i].re, system.cells[i].re));
    FUZZ_CHECK(SameBits(again.system.cells[i].im, system.cells[i].im));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto store = std::make_unique<EquationStore>();
  const SystemReading reading =
      ReadSystemText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!reading.ok) {
    FUZZ_CHECK(!reading.error.empty() && reading.error.size() <= 1000);
    FUZZ_CHECK(FoldFullWidthForms(reading.error).has_value());
    return 0;
  }
  const PastedSystem& system = reading.system;
  FUZZ_CHECK(system.n >= 1 && system.n <= kMaxPastedEquations);
  FUZZ_CHECK(system.cells.size() == std::size_t(system.n) * std::size_t(system.n + 1));
  for (const Complex& cell : system.cells)
    FUZZ_CHECK(std::isfinite(cell.re) && std::isfinite(cell.im));
  system.exact.ForEach([&](int row, int column, CellPart part, const ExactNumber& value) {
    FUZZ_CHECK(row < system.n && column <= system.n);
    const Complex& cell = system.At(row + 1, column + 1);
    const std::string text = (value.negative ? "-" : "") + value.numerator + "e" +
                             std::to_string(value.exponent) + "/" + value.denominator;
    const auto reread = ReadNumber(text);
    FUZZ_CHECK(reread && reread->exact && *reread->exact == value);
    FUZZ_CHECK(SameBits(reread->value, part == CellPart::kRe ? cell.re : cell.im));
  });
  StoreSystem(system, *store);
  CheckReadsBack(system, WriteSystemGrid(*store, system.n));
  CheckReadsBack(system, WriteSystemMatrix(*store, system.n));
  return 0;
}
