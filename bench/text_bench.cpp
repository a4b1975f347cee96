// Number texts and the equation listing, against plain snprintf("%f").

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/equation_store.h"
#include "core/number_text.h"
#include "listing/equation_listing.h"

namespace {

constexpr int kN = 100;

// A mix of what users see: integers, short decimals, values without a short
// form (1/3-like), tiny values (exponent form), huge positive values
// (exponent form) and huge negative ones (all their digits), either sign.
std::vector<double> MixedValues() {
  std::mt19937_64 rng(1);
  std::uniform_int_distribution<int> integer(-100000, 100000);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::vector<double> values;
  for (int i = 0; i < 1024; ++i) {
    switch (i % 8) {
      case 0: values.push_back(integer(rng)); break;
      case 1: values.push_back(integer(rng) / 100.0); break;
      case 2: values.push_back(integer(rng) / 8.0); break;
      case 3: values.push_back(1.0 / (integer(rng) | 1) * 3.0); break;
      case 4: values.push_back(unit(rng) * 100.0); break;
      case 5: values.push_back(unit(rng) * 1e-9); break;
      case 6: values.push_back(unit(rng) > 0 ? 1e18 * (1 + unit(rng)) : 7.5e15); break;
      default: values.push_back(-1e17 * (2 + unit(rng))); break;
    }
  }
  return values;
}

void BM_FormatNumberMix(benchmark::State& state) {
  const std::vector<double> values = MixedValues();
  for (auto _ : state) {
    for (const double x : values) {
      std::string text = FormatNumber(x);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}
BENCHMARK(BM_FormatNumberMix);

// A fully dense system: every coefficient and constant has both parts
// non-zero, random doubles without a short decimal form.
std::unique_ptr<EquationStore> DenseStore() {
  auto store = std::make_unique<EquationStore>();
  std::mt19937_64 rng(2);
  std::uniform_real_distribution<double> part(-10.0, 10.0);
  for (int r = 0; r < kN; ++r) {
    for (int c = 0; c <= kN; ++c) {
      double re = 0.0, im = 0.0;
      while (re == 0.0) re = part(rng);
      while (im == 0.0) im = part(rng);
      store->enteredRe[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = re;
      store->enteredIm[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = im;
    }
  }
  return store;
}

void BM_ComposeEquationListingDense100(benchmark::State& state) {
  const auto store = DenseStore();
  std::size_t size = 0;
  for (auto _ : state) {
    std::string text = ComposeEquationListing(*store, kN);
    size = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(size);
  state.SetItemsProcessed(state.iterations() * kN * (kN + 1) * 2);
}
BENCHMARK(BM_ComposeEquationListingDense100)->Unit(benchmark::kMicrosecond);

// The reference: the same 20,200 parts with snprintf("%f"), appended to one
// string.
void BM_SnprintfReferenceDense100(benchmark::State& state) {
  const auto store = DenseStore();
  std::size_t size = 0;
  for (auto _ : state) {
    std::string text;
    for (int r = 0; r < kN; ++r) {
      for (int c = 0; c <= kN; ++c) {
        for (const double x : {store->enteredRe[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)],
                               store->enteredIm[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]}) {
          char buffer[64];
          const int length = std::snprintf(buffer, sizeof buffer, "%f", x);
          text.append(buffer, static_cast<std::size_t>(length));
        }
      }
    }
    size = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(size);
  state.SetItemsProcessed(state.iterations() * kN * (kN + 1) * 2);
}
BENCHMARK(BM_SnprintfReferenceDense100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
