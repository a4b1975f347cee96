#include "solver/solution_text.h"

void BuildSolutionLines(EquationStore& store, int n) {
  (void)store;
  (void)n;
}

std::string JoinSolutionLines(const EquationStore& store, int n) {
  (void)store;
  (void)n;
  return {};
}
