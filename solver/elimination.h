#pragma once

#include "core/equation_store.h"

// Reduces the augmented n x (n + 1) system in store.matrixA (1 <= n <= 100),
// sets store.augmentedRank and store.coefficientRank, and, when the system is
// consistent (augmentedRank <= coefficientRank), leaves its general solution
// in store.solution and resets matrixA and workMatrix for the next solve.
void SolveSystem(EquationStore& store, int n);
