#pragma once

#include "core/equation_store.h"

// The elimination written out step by step with the Complex operators and no
// shortcut at all: the yardstick for the optimised SolveSystem.
void ReferenceSolveSystem(EquationStore& store, int n);
