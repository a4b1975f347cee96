// Solve's exact reduction beside the floating-point SolveSystem of the same
// system in the same run: each benchmark reports the median time of the
// exact reduction per solve, the median of SolveSystem on the same system,
// and their ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>

#include "exact/exact_reduction.h"
#include "solver/elimination.h"
#include "tests/exact/random_systems.h"

namespace {

using Clock = std::chrono::steady_clock;

using solver_test::Enter;

void ClearSolution(EquationStore& store) {
  for (auto& row : store.solution) row.fill(Complex{});
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double FloatMedianSeconds(const solver_test::System& system) {
  auto store = std::make_unique<EquationStore>();
  const int n = static_cast<int>(system.size());
  std::vector<double> times;
  for (int k = 0; k < 51; ++k) {
    Enter(*store, system);
    ClearSolution(*store);
    const auto start = Clock::now();
    SolveSystem(*store, n);
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    for (int t = 0; t < kWorkRows; ++t) {  // as a solvable system would leave it
      for (int j = 0; j < kStoreSize; ++j) store->workMatrix[t][j].set(t == j ? 1.0 : 0.0, 0.0);
    }
  }
  return Median(times);
}

void ExactLoop(benchmark::State& state, const exact_systems::ExactSystem& exact, bool consistent) {
  const solver_test::System system = exact.Doubles();
  const int n = exact.n;
  auto store = std::make_unique<EquationStore>();
  std::vector<double> times;
  for (auto _ : state) {
    state.PauseTiming();
    Enter(*store, system);
    ClearSolution(*store);
    state.ResumeTiming();
    const auto start = Clock::now();
    auto solution = SolveSystemExactly(*store, n);
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    if (!solution || solution->HasSolution() != consistent) {
      state.SkipWithError("no exact result, or the wrong verdict");
      return;
    }
    benchmark::DoNotOptimize(store->solution[0][0]);
  }
  const double exactMedian = Median(times);
  const double floatMedian = FloatMedianSeconds(system);
  state.counters["median_ms"] = exactMedian * 1e3;
  state.counters["float_us"] = floatMedian * 1e6;
  state.counters["ratio"] = exactMedian / floatMedian;
}

void BM_ExactDenseDecimals(benchmark::State& state) {
  std::mt19937_64 rng(1);
  ExactLoop(state, exact_systems::DenseDecimals(static_cast<int>(state.range(0)), rng), true);
}
BENCHMARK(BM_ExactDenseDecimals)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ExactDenseIntegers(benchmark::State& state) {
  std::mt19937_64 rng(2);
  ExactLoop(state, exact_systems::DenseIntegers(static_cast<int>(state.range(0)), rng), true);
}
BENCHMARK(BM_ExactDenseIntegers)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ExactHalfRankConsistent(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937_64 rng(3);
  ExactLoop(state, exact_systems::Dependent(n, n / 2, true, rng), true);
}
BENCHMARK(BM_ExactHalfRankConsistent)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ExactHalfRankInconsistent(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937_64 rng(3);
  ExactLoop(state, exact_systems::Dependent(n, n / 2, false, rng), false);
}
BENCHMARK(BM_ExactHalfRankInconsistent)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Entries of full double precision from 1e-300 to 1e300 make numbers of
// thousands of digits: the reduction is cancelled after a while, and this is
// how long after the cancel it returns.
void BM_ExactCancelDelay(benchmark::State& state) {
  constexpr auto kCancelAfter = std::chrono::milliseconds(200);
  const int n = 100;
  std::mt19937_64 rng(4);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-300, 300);
  solver_test::System system(n, std::vector<Complex>(n + 1));
  for (auto& row : system) {
    for (auto& entry : row) {
      entry = {mantissa(rng) * std::pow(10.0, exponent(rng)), mantissa(rng) * std::pow(10.0, exponent(rng))};
    }
  }
  auto store = std::make_unique<EquationStore>();
  std::vector<double> delays;
  for (auto _ : state) {
    Enter(*store, system);
    const auto cancel = Clock::now() + kCancelAfter;
    if (SolveSystemExactly(*store, n, WorkControl([cancel] { return Clock::now() >= cancel; }))) {
      state.SkipWithError("finished before the cancel");
      return;
    }
    delays.push_back(std::chrono::duration<double>(Clock::now() - cancel).count());
  }
  state.counters["delay_ms"] = Median(delays) * 1e3;
  state.counters["cancel_after_ms"] = static_cast<double>(kCancelAfter.count());
}
BENCHMARK(BM_ExactCancelDelay)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
