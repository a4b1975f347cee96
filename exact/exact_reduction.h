#pragma once

// Solve over the Gaussian rationals: the ranks and the general solution that
// the elimination of solver/ would give if every operation were exact, for
// the system in store.matrixA as Solve has filled it, each part taken as
// its exact value in store.enteredExact where it has one, else as the
// shortest decimal that reads back to its double.

#include <optional>

#include "core/equation_store.h"
#include "exact/exact_solution.h"
#include "exact/work_control.h"

// On success sets augmentedRank and coefficientRank and, for a consistent
// system, fills store.solution with the nearest doubles of the exact values
// and sets matrixA rows 0 .. n-1, columns 0 .. n to zero; workMatrix is not
// touched. Every result is proven exactly before it is returned. When `work`
// cancels it, or an entry is infinite or NaN (no number to reduce exactly),
// returns nullopt and leaves the store as it was.
std::optional<ExactSolution> SolveSystemExactly(EquationStore& store, int n,
                                                const WorkControl& work = WorkControl());
