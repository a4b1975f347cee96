#pragma once

// What an ExactSolution holds: the pivot columns of the reduced form, the
// free columns in the order of their parameters, and X = numerators /
// denominator with one row per pivot. Column 0 of X is the constant part
// when there is a solution; then one column per free unknown c, the
// coefficients of c's own pivot rows (its parameter direction is e_c - X).

#include <flint/fmpq.h>

#include <vector>

#include "core/solution_values.h"
#include "exact/dixon_solve.h"
#include "exact/exact_solution.h"

struct ExactSolution::Data {
  int n = 0;
  bool consistent = false;
  std::vector<int> pivots;
  std::vector<int> freeOrder;
  LiftedSolution x{0, 0};
  // The double nearest to each part, worked out once by the reduction.
  SolutionValues nearest;

  // The part of x[q + 1] in column `column` of the solution (0 the constant,
  // k >= 1 the coefficient of t[k]), in lowest terms.
  void Part(int q, int column, fmpq_t re, fmpq_t im) const;
};
