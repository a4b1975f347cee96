#pragma once

// The answer as numbers for Octave and numpy: each part at full precision
// (its shortest text that reads back to the same double) in the bracket
// form of the system copy, each matrix under its name.
//  - a unique answer: the column "x = [a;\n b]\n";
//  - a general one: the particular solution x0 and the matrix N of the
//    parameters' directions, x = x0 + N*t: "x0 = [...]\nN = [...]\n";
//  - no solution: the empty "x = []" with the note "% 解なし".
// Octave runs the text as it stands; numpy reads each bracket through
// numpy.matrix.

#include <string>

#include "core/solution_values.h"

std::string WriteAnswerMatrices(const SolutionValues& values);
