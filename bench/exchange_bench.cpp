// A whole dense system through the clipboard's text: the paste of a
// 100 × 101 grid of full-precision complex cells (about 500 kB) read, stored
// and listed, and the copy of it, each beside its floor in the same run:
// std::from_chars reading the same 20,200 numbers out of the same text, and
// std::to_chars writing them. The ratios are printed after the table.

#include <benchmark/benchmark.h>

#include <charconv>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/equation_store.h"
#include "exchange/pasted_system.h"
#include "exchange/system_reader.h"
#include "exchange/system_writer.h"
#include "bench/ratio_reporter.h"
#include "listing/equation_listing.h"

namespace {

constexpr int kN = 100;

// Every part non-zero and without a short decimal form: 16 or 17 digits.
std::unique_ptr<EquationStore> DenseStore() {
  auto store = std::make_unique<EquationStore>();
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> part(-1000.0, 1000.0);
  for (int i = 0; i < kN; ++i) {
    for (int j = 0; j <= kN; ++j) {
      store->enteredRe[i][j] = part(rng);
      store->enteredIm[i][j] = part(rng);
    }
  }
  return store;
}

const std::string& DenseGrid() {
  static const std::string text = WriteSystemGrid(*DenseStore(), kN);
  return text;
}

// Read, stored, listed: what the dialog does with a pasted text, apart from
// the boxes accepting their texts.
void BM_PasteGrid100(benchmark::State& state) {
  const std::string& text = DenseGrid();
  auto store = std::make_unique<EquationStore>();
  for (auto _ : state) {
    const SystemReading reading = ReadSystemText(text);
    if (!reading.ok) {
      state.SkipWithError(reading.error.c_str());
      return;
    }
    StoreSystem(reading.system, *store);
    std::string listing = ComposeEquationListing(*store, kN);
    benchmark::DoNotOptimize(listing);
  }
  state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_PasteGrid100)->Unit(benchmark::kMillisecond);

void BM_ReadSystemText100(benchmark::State& state) {
  const std::string& text = DenseGrid();
  for (auto _ : state) {
    SystemReading reading = ReadSystemText(text);
    benchmark::DoNotOptimize(reading);
  }
}
BENCHMARK(BM_ReadSystemText100)->Unit(benchmark::kMillisecond);

// The floor: std::from_chars over the same text, knowing its form (a real
// part, a signed imaginary part, "i", one separator).
void BM_FromCharsFloor100(benchmark::State& state) {
  const std::string& text = DenseGrid();
  std::vector<double> parts(std::size_t(kN) * (kN + 1) * 2);
  for (auto _ : state) {
    const char* p = text.data();
    const char* end = p + text.size();
    std::size_t k = 0;
    while (p < end && k < parts.size()) {
      p = std::from_chars(p, end, parts[k++]).ptr;
      if (*p == '+') ++p;
      p = std::from_chars(p, end, parts[k++]).ptr;
      p += 2;  // "i" and the tab or line end
    }
    benchmark::DoNotOptimize(parts.data());
  }
}
BENCHMARK(BM_FromCharsFloor100)->Unit(benchmark::kMillisecond);

void BM_CopyGrid100(benchmark::State& state) {
  const auto store = DenseStore();
  for (auto _ : state) {
    std::string text = WriteSystemGrid(*store, kN);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_CopyGrid100)->Unit(benchmark::kMillisecond);

// The floor of the copy: std::to_chars of the same parts into one string.
void BM_ToCharsFloor100(benchmark::State& state) {
  const auto store = DenseStore();
  for (auto _ : state) {
    std::string text;
    text.reserve(std::size_t(kN) * (kN + 1) * 48);
    char digits[32];
    for (int i = 0; i < kN; ++i) {
      for (int j = 0; j <= kN; ++j) {
        text.append(digits, std::to_chars(digits, digits + sizeof digits, store->enteredRe[i][j]).ptr);
        text.append(digits, std::to_chars(digits, digits + sizeof digits, store->enteredIm[i][j]).ptr);
      }
    }
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ToCharsFloor100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("BM_ReadSystemText100", "BM_FromCharsFloor100", "read / from_chars floor");
  reporter.PrintRatio("BM_PasteGrid100", "BM_FromCharsFloor100", "read + store + listing / from_chars floor");
  reporter.PrintRatio("BM_CopyGrid100", "BM_ToCharsFloor100", "copy / to_chars floor");
  benchmark::Shutdown();
  return 0;
}
