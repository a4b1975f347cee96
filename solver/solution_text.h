#pragma once

#include <string>

#include "core/equation_store.h"
#include "core/number_form.h"

// Composes store.solutionLines[0 .. n-1], one "x[k] = ..." line per unknown,
// each ended by "\r\n", and zeroes every solution entry it turned into text.
// In the polar form every constant and parameter coefficient is written
// r∠θ° (core/polar_text.h).
void BuildSolutionLines(EquationStore& store, int n, NumberForm form = NumberForm::Rectangular);

// The text of the solution box: lines 0 .. n-1 joined, nothing between them.
std::string JoinSolutionLines(const EquationStore& store, int n);
