// Solve's exact reduction beside FLINT's own routine on the same system in
// the same run: FLINT's p-adic solve (fmpz_mat_solve_dixon) for a system of
// full rank, fmpz_mat_rref otherwise, each on the real 2n form of the same
// Gaussian integers (each equation scaled by the power of ten that makes its
// parts integers). Each benchmark reports the median time of the exact
// reduction per solve, FLINT's median and FLINT's time over ours (at least 2
// is the target), and the floating-point SolveSystem of the same system.

#include <benchmark/benchmark.h>
#include <flint/fmpz_mat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <random>

#include "exact/exact_reduction.h"
#include "exact/gaussian_system.h"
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

template <typename Work>
double Seconds(Work&& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double FloatMedianSeconds(const solver_test::System& system) {
  auto store = std::make_unique<EquationStore>();
  const int n = static_cast<int>(system.size());
  std::vector<double> times;
  for (int k = 0; k < 51; ++k) {
    Enter(*store, system);
    ClearSolution(*store);
    times.push_back(Seconds([&] { SolveSystem(*store, n); }));
    for (int t = 0; t < kWorkRows; ++t) {  // as a solvable system would leave it
      for (int j = 0; j < kStoreSize; ++j) store->workMatrix[t][j].set(t == j ? 1.0 : 0.0, 0.0);
    }
  }
  return Median(times);
}

// The real form of the Gaussian system: equation i gives rows 2i (real
// part) and 2i + 1 (imaginary part), unknown j columns 2j and 2j + 1.
struct RealForm {
  explicit RealForm(const GaussianSystem& g, int n) {
    fmpz_mat_init(a, 2 * n, 2 * n);
    fmpz_mat_init(b, 2 * n, 1);
    fmpz_mat_init(augmented, 2 * n, 2 * n + 2);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j <= n; ++j) {
        const fmpz* re = g.re.at(i, j);
        const fmpz* im = g.im.at(i, j);
        fmpz_set(fmpz_mat_entry(augmented, 2 * i, 2 * j), re);
        fmpz_neg(fmpz_mat_entry(augmented, 2 * i, 2 * j + 1), im);
        fmpz_set(fmpz_mat_entry(augmented, 2 * i + 1, 2 * j), im);
        fmpz_set(fmpz_mat_entry(augmented, 2 * i + 1, 2 * j + 1), re);
      }
      for (int k = 0; k < 2; ++k) {
        for (int j = 0; j < 2 * n; ++j) {
          fmpz_set(fmpz_mat_entry(a, 2 * i + k, j), fmpz_mat_entry(augmented, 2 * i + k, j));
        }
        fmpz_set(fmpz_mat_entry(b, 2 * i + k, 0), fmpz_mat_entry(augmented, 2 * i + k, 2 * n));
      }
    }
  }
  ~RealForm() {
    fmpz_mat_clear(a);
    fmpz_mat_clear(b);
    fmpz_mat_clear(augmented);
  }
  fmpz_mat_t a, b, augmented;
};

enum class Peer { kDixon, kRref };

double PeerSeconds(const RealForm& form, Peer peer) {
  fmpz_mat_t x;
  fmpz_t den;
  fmpz_init(den);
  double seconds = 0;
  if (peer == Peer::kDixon) {
    fmpz_mat_init(x, fmpz_mat_nrows(form.a), 1);
    seconds = Seconds([&] { fmpz_mat_solve_dixon(x, den, form.a, form.b); });
  } else {
    fmpz_mat_init(x, fmpz_mat_nrows(form.augmented), fmpz_mat_ncols(form.augmented));
    seconds = Seconds([&] { fmpz_mat_rref(x, den, form.augmented); });
  }
  fmpz_mat_clear(x);
  fmpz_clear(den);
  return seconds;
}

double OursSeconds(EquationStore& store, const solver_test::System& system, bool consistent,
                   benchmark::State& state) {
  const int n = static_cast<int>(system.size());
  Enter(store, system);
  ClearSolution(store);
  std::optional<ExactSolution> solution;
  const double seconds = Seconds([&] { solution = SolveSystemExactly(store, n); });
  if (!solution || solution->HasSolution() != consistent) {
    state.SkipWithError("no exact result, or the wrong verdict");
    return -1;
  }
  benchmark::DoNotOptimize(store.solution[0][0]);
  return seconds;
}

// Ours and FLINT's in turn, so that the load of the machine falls on both;
// with a twin, ours on the twin system in turn as well.
void ExactLoop(benchmark::State& state, const solver_test::System& system, bool consistent,
               Peer peer, const solver_test::System* twin = nullptr) {
  const int n = static_cast<int>(system.size());
  auto store = std::make_unique<EquationStore>();
  Enter(*store, system);
  const RealForm form(ReadGaussianSystem(*store, n), n);
  std::vector<double> times, peerTimes, twinTimes;
  for (auto _ : state) {
    const double seconds = OursSeconds(*store, system, consistent, state);
    if (seconds < 0) return;
    times.push_back(seconds);
    state.PauseTiming();
    peerTimes.push_back(PeerSeconds(form, peer));
    if (twin) twinTimes.push_back(OursSeconds(*store, *twin, consistent, state));
    state.ResumeTiming();
  }
  const double exactMedian = Median(times);
  const double peerMedian = Median(peerTimes);
  state.counters["median_ms"] = exactMedian * 1e3;
  state.counters["flint_ms"] = peerMedian * 1e3;
  state.counters["flint_over_ours"] = peerMedian / exactMedian;
  state.counters["float_us"] = FloatMedianSeconds(system) * 1e6;
  if (twin) state.counters["over_twin"] = exactMedian / Median(twinTimes);
}

// Few iterations at n = 100: each takes up to a second with FLINT's.
void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

void BM_ExactDenseDecimals(benchmark::State& state) {
  std::mt19937_64 rng(1);
  ExactLoop(state, exact_systems::DenseDecimals(static_cast<int>(state.range(0)), rng).Doubles(),
            true, Peer::kDixon);
}
BENCHMARK(BM_ExactDenseDecimals)->Apply(Sizes);

void BM_ExactSignificantDigits(benchmark::State& state) {
  std::mt19937_64 rng(5);
  ExactLoop(state, exact_systems::SignificantDigits(static_cast<int>(state.range(0)), rng), true,
            Peer::kDixon);
}
BENCHMARK(BM_ExactSignificantDigits)->Apply(Sizes);

void BM_ExactEngineering(benchmark::State& state) {
  std::mt19937_64 rng(6);
  ExactLoop(state, exact_systems::Engineering(static_cast<int>(state.range(0)), rng), true,
            Peer::kDixon);
}
BENCHMARK(BM_ExactEngineering)->Apply(Sizes);

// The same digits, with and without magnitudes that follow the equations
// and the unknowns (10^-5 .. 10^5 each, so up to 20 decades in one equation);
// over_twin: ours with the spread over ours without it, in turn.
constexpr int kUnitSpread = 5;

void BM_ExactUnits(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937_64 rng(7), twinRng(7);
  const solver_test::System withoutSpread = exact_systems::Units(n, 0, twinRng);
  ExactLoop(state, exact_systems::Units(n, kUnitSpread, rng), true, Peer::kDixon, &withoutSpread);
}
BENCHMARK(BM_ExactUnits)->Apply(Sizes);

void BM_ExactUnitsWithoutSpread(benchmark::State& state) {
  std::mt19937_64 rng(7);
  ExactLoop(state, exact_systems::Units(static_cast<int>(state.range(0)), 0, rng), true,
            Peer::kDixon);
}
BENCHMARK(BM_ExactUnitsWithoutSpread)->Apply(Sizes);

void BM_ExactDenseIntegers(benchmark::State& state) {
  std::mt19937_64 rng(2);
  ExactLoop(state, exact_systems::DenseIntegers(static_cast<int>(state.range(0)), rng).Doubles(),
            true, Peer::kDixon);
}
BENCHMARK(BM_ExactDenseIntegers)->Apply(Sizes);

void BM_ExactHalfRankConsistent(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937_64 rng(3);
  ExactLoop(state, exact_systems::Dependent(n, n / 2, true, rng).Doubles(), true, Peer::kRref);
}
BENCHMARK(BM_ExactHalfRankConsistent)->Apply(Sizes);

void BM_ExactHalfRankInconsistent(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937_64 rng(3);
  ExactLoop(state, exact_systems::Dependent(n, n / 2, false, rng).Doubles(), false, Peer::kRref);
}
BENCHMARK(BM_ExactHalfRankInconsistent)->Apply(Sizes);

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
