#pragma once

#include <optional>
#include <string>

#include "../solver/listed_systems.h"
#include "exact/exact_reduction.h"

namespace exact_test {

using solver_test::C;
using solver_test::System;

// Solve as the dialog does it on the exact path: enter, copy into matrixA,
// reduce exactly, compose the lines; the box text as Solve shows it.
struct ExactOutcome {
  int augmentedRank = 0;
  int coefficientRank = 0;
  std::string box;
  std::optional<ExactSolution> exact;
};

inline ExactOutcome SolveExactly(EquationStore& store, const System& system) {
  solver_test::Enter(store, system);
  const int n = static_cast<int>(system.size());
  ExactOutcome outcome;
  outcome.exact = SolveSystemExactly(store, n);
  const solver_test::Outcome shown = solver_test::Show(store, n);
  outcome.augmentedRank = shown.augmentedRank;
  outcome.coefficientRank = shown.coefficientRank;
  outcome.box = shown.box;
  return outcome;
}

}  // namespace exact_test
