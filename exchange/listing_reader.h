#pragma once

// Inside of the system reader: the equation listing's own notation read
// back, "<1>  x[1]+(1+i)x[2] = 4+2i" and "<2>  [ No Data ]", as the program
// writes it and as a person writes it by hand: terms in any order, blanks
// anywhere between terms, a missing term or equation zero.

#include <vector>

#include "exchange/pasted_system.h"
#include "exchange/text_rows.h"

// True when the first line opens with an equation head "<" or names an
// unknown "x[".
bool LooksLikeListing(const std::vector<TextLine>& lines);

SystemReading ReadListing(const std::vector<TextLine>& lines);
