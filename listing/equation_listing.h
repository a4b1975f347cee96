#pragma once

#include <string>

#include "core/equation_store.h"

// The text of the equation box for n equations: one "<e> " line per
// equation, " [ No Data ]" for an equation whose entries are all zero, every
// line ended by "\r\n". Uses store.equationLines as its accumulator and leaves
// every one of them empty. Any n is safe; n <= 0 or n > 109 gives "".
std::string ComposeEquationListing(EquationStore& store, int n);
