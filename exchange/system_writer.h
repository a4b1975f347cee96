#pragma once

// The entered system, n × (n + 1) cells, as text that reads back to the
// same doubles: every part is written as its shortest text that reads back
// exactly (0.1, 1.23456789, 1e-300, -0), a cell as "re+imi" or, when its
// imaginary part is +0, as the real part alone.

#include <string>

#include "core/equation_store.h"

// One line per equation, the cells separated by tabs, each line ended by
// "\n": what spreadsheets take.
std::string WriteSystemGrid(const EquationStore& store, int n);

// A bracketed matrix with j for the imaginary unit, "[a, b, c;\n d, e, f]\n",
// as Octave and MATLAB read it (and numpy.matrix).
std::string WriteSystemMatrix(const EquationStore& store, int n);
