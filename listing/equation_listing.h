#pragma once

#include <string>

#include "core/equation_store.h"
#include "core/number_form.h"

// The text of the equation box for n equations: one "<e> " line per
// equation, " [ No Data ]" for an equation whose entries are all zero, every
// line ended by "\r\n". Uses store.equationLines as its accumulator and leaves
// every one of them empty. Any n is safe; n <= 0 or n > 109 gives "".
// In the polar form every coefficient and constant is written r∠θ°
// (core/polar_text.h); a zero constant still reads " 0".
std::string ComposeEquationListing(EquationStore& store, int n,
                                   NumberForm form = NumberForm::Rectangular);

// Line e (1-based) of that text without its line end: what the box shows
// for equation e alone, so that one changed equation can be rewritten in
// place. "" when e is not one of the n listed equations.
std::string ComposeEquationLine(EquationStore& store, int n, int e,
                                NumberForm form = NumberForm::Rectangular);
