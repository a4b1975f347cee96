#pragma once

// Solve's exact answer for a typed system, checked against the exact
// system of what was typed: its ranks are FLINT's, and its fraction copy,
// read back, solves every equation for any values of the parameters.

#include <string>

#include "exact_test_support.h"
#include "plug_back.h"

namespace exact_test {

// Empty when the answer is right, else what is wrong with it. Every part
// of `typed` must be an integer over 10^decimals below 2^63.
inline std::string CheckedSolveFault(const System& typed, int decimals) {
  const auto exact = exact_systems::FromTyped(typed, decimals);
  if (!exact) return "a part does not fit " + std::to_string(decimals) + " decimals";
  auto store = solver_test::NewStore();
  const ExactOutcome outcome = SolveExactly(*store, typed);
  if (!outcome.exact) return "no exact answer";
  const int n = exact->n;
  const int rank = plug_back::Rank(*exact, n);
  const int augmented = plug_back::Rank(*exact, n + 1);
  if (outcome.coefficientRank != rank || outcome.augmentedRank != augmented) {
    return "ranks " + std::to_string(outcome.coefficientRank) + "/" +
           std::to_string(outcome.augmentedRank) + " instead of " + std::to_string(rank) + "/" +
           std::to_string(augmented);
  }
  const std::string fractions = outcome.exact->FractionText();
  if (augmented > rank) return fractions == "解なし" ? "" : "a solution of an inconsistent system";
  const auto lines = fraction_reader::ReadCopy(fractions);
  if (!lines) return "the fraction copy does not read: " + fractions;
  return plug_back::Fault(*exact, *lines, n - rank);
}

}  // namespace exact_test
