// Solver timings for n = 100, with Eigen's partial-pivoting LU of the same
// dense matrix as the yardstick.
//
// Each SolveSystem iteration first refills matrixA from the entered
// coefficients and clears the solution (as Solve and the solution text would
// have left it) with the timer paused; BM_Refill times that refill alone.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <complex>
#include <memory>
#include <random>

#include "core/equation_store.h"
#include "solver/elimination.h"
#include "solver/solution_text.h"

namespace {

constexpr int kN = 100;

// Dense random complex equations; with `rank` < kN only the first `rank`
// equations are filled and the rest are 0 = 0, so the system is consistent
// with exactly that rank and kN - rank free parameters.
std::unique_ptr<EquationStore> MakeStore(int rank) {
  auto store = std::make_unique<EquationStore>();
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> part(-1.0, 1.0);
  for (int e = 0; e < rank; ++e) {
    for (int t = 0; t <= kN; ++t) {
      store->enteredRe[e][t] = part(rng);
      store->enteredIm[e][t] = part(rng);
    }
  }
  store->solvedN = kN;
  return store;
}

void Refill(EquationStore& store) {
  for (int i = 0; i < kN; ++i) {
    for (int j = 0; j <= kN; ++j) store.matrixA[i][j].set(store.enteredRe[i][j], store.enteredIm[i][j]);
  }
}

void ClearSolution(EquationStore& store) {
  for (auto& row : store.solution) row.fill(Complex{});
}

void SolveLoop(benchmark::State& state, int rank) {
  auto store = MakeStore(rank);
  Refill(*store);
  SolveSystem(*store, kN);
  if (store->augmentedRank != rank || store->coefficientRank != rank) {
    state.SkipWithError("unexpected rank");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    Refill(*store);
    ClearSolution(*store);
    state.ResumeTiming();
    SolveSystem(*store, kN);
    benchmark::DoNotOptimize(store->solution[0][0]);
    benchmark::ClobberMemory();
  }
}

void BM_SolveSystemDense(benchmark::State& state) { SolveLoop(state, kN); }
BENCHMARK(BM_SolveSystemDense)->Unit(benchmark::kMicrosecond);

void BM_SolveSystemRank50(benchmark::State& state) { SolveLoop(state, 50); }
BENCHMARK(BM_SolveSystemRank50)->Unit(benchmark::kMicrosecond);

void BM_Refill(benchmark::State& state) {
  auto store = MakeStore(kN);
  for (auto _ : state) {
    Refill(*store);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Refill)->Unit(benchmark::kMicrosecond);

// The rank-50 system has 50 free parameters, so half of its lines carry 50
// terms with complex coefficients.
void BM_SolutionTextRank50(benchmark::State& state) {
  auto store = MakeStore(50);
  Refill(*store);
  SolveSystem(*store, kN);
  const auto solved = std::make_unique<Grid<Complex, kStoreSize, kStoreSize>>(store->solution);
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    store->solution = *solved;
    state.ResumeTiming();
    BuildSolutionLines(*store, kN);
    const std::string text = JoinSolutionLines(*store, kN);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["chars"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SolutionTextRank50)->Unit(benchmark::kMicrosecond);

void BM_EigenPartialPivLU(benchmark::State& state) {
  auto store = MakeStore(kN);
  Eigen::MatrixXcd a(kN, kN);
  Eigen::VectorXcd b(kN);
  for (int i = 0; i < kN; ++i) {
    for (int j = 0; j < kN; ++j) a(i, j) = {store->enteredRe[i][j], store->enteredIm[i][j]};
    b(i) = {store->enteredRe[i][kN], store->enteredIm[i][kN]};
  }
  for (auto _ : state) {
    Eigen::PartialPivLU<Eigen::MatrixXcd> lu(a);
    Eigen::VectorXcd x = lu.solve(b);
    benchmark::DoNotOptimize(x.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EigenPartialPivLU)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
