#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/equation_store.h"
#include "solver/elimination.h"
#include "solver/solution_text.h"

namespace solver_test {

// One equation per row: n coefficients, then the constant.
using System = std::vector<std::vector<Complex>>;

inline std::unique_ptr<EquationStore> NewStore() { return std::make_unique<EquationStore>(); }

// What Solve does: enter the system, copy it into matrixA, solve, compose the
// lines, and show either "解なし" or the joined lines.
struct Outcome {
  int augmentedRank = 0;
  int coefficientRank = 0;
  std::string box;
};

inline void Enter(EquationStore& store, const System& system) {
  const int n = static_cast<int>(system.size());
  for (int e = 0; e < n; ++e) {
    for (int t = 0; t <= n; ++t) {
      store.enteredRe[e][t] = system[e][t].re;
      store.enteredIm[e][t] = system[e][t].im;
    }
  }
  store.solvedN = n;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= n; ++j) store.matrixA[i][j].set(store.enteredRe[i][j], store.enteredIm[i][j]);
  }
}

inline Outcome Show(EquationStore& store, int n, NumberForm form = NumberForm::Rectangular) {
  BuildSolutionLines(store, n, form);
  Outcome outcome{store.augmentedRank, store.coefficientRank, {}};
  outcome.box = store.augmentedRank > store.coefficientRank ? std::string("解なし")
                                                             : JoinSolutionLines(store, n);
  return outcome;
}

inline Outcome Solve(EquationStore& store, const System& system,
                     NumberForm form = NumberForm::Rectangular) {
  Enter(store, system);
  const int n = static_cast<int>(system.size());
  SolveSystem(store, n);
  return Show(store, n, form);
}

// Equal as doubles, or both NaN: the sign of a zero is not part of a result.
inline bool SamePart(double a, double b) { return a == b || (a != a && b != b); }
inline bool Same(const Complex& a, const Complex& b) { return SamePart(a.re, b.re) && SamePart(a.im, b.im); }

}  // namespace solver_test
