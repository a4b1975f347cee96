// The exact reduction on small systems built from any bytes: tenths and
// other short decimals, rows copied, negated and multiplied. Every answer
// must come, with FLINT's ranks, and its fraction copy must solve the
// system as typed.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "tests/exact/checked_solve.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  unsigned Next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Below 3 in magnitude with at most 18 decimals, so products by the
// factors below still fit the plug-back's integers.
double Part(unsigned byte) {
  static const double kOthers[] = {1, -1, 2, 0.5, -0.25, 1.0 / 3, 2.0 / 3, 1e-17, 0.125, 2.5, -1.5};
  const unsigned k = byte % (19 + std::size(kOthers));
  if (k < 19) return (static_cast<int>(k) - 9) * 0.1;
  return kOthers[k - 19];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr int kDecimals = 18;
  static const double kFactors[] = {1, -1, 2, -2, 3, 0.1, 0.3, -0.7};
  Bytes bytes(data, size);
  const int n = 1 + static_cast<int>(bytes.Next() % 6);
  exact_test::System system;
  std::vector<int> independent;
  for (int i = 0; i < n; ++i) {
    const unsigned op = bytes.Next();
    if (op < 128 || independent.empty()) {
      independent.push_back(i);
      auto& row = system.emplace_back();
      for (int j = 0; j <= n; ++j) {
        const double re = Part(bytes.Next());
        row.push_back({re, Part(bytes.Next())});
      }
      continue;
    }
    auto row = system[static_cast<std::size_t>(independent[op % independent.size()])];
    const double factor = kFactors[(op >> 3) % std::size(kFactors)];
    for (Complex& z : row) z = {z.re * factor, z.im * factor};
    if (op & 64) row[n].re += 0.1;
    system.push_back(row);
  }
  // A product of small parts may need more decimals than the check holds.
  if (!exact_systems::FromTyped(system, kDecimals)) return 0;
  const std::string fault = exact_test::CheckedSolveFault(system, kDecimals);
  if (!fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
  FUZZ_CHECK(fault.empty());
  return 0;
}
