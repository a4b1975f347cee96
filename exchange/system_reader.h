#pragma once

// Reads a whole system from pasted text, recognising the form from the text
// itself:
//  - a grid: one line per equation, n + 1 entries separated by tabs, by
//    semicolons, by commas or by runs of blanks (the first of these that
//    the text holds); blank lines are skipped, and a line "A =" above the
//    rows, as Octave shows a matrix; in a tab grid an empty cell is zero
//    and an empty last column (rows ending in a tab) is dropped, as a
//    spreadsheet means them;
//  - Octave's display of a wide matrix, its columns in blocks under
//    " Columns 1 through 8:" ... " Column 11:", joined into one matrix;
//  - a bracketed matrix as Octave, MATLAB, numpy and SymPy write it:
//    "[1 2 3; 4 5 6]", "[[1, 2, 3], [4, 5, 6]]", "array([[1.+2.j, 3.+0.j]])",
//    numpy's print with its padded entries "[[ 1.5+2.j  3. +0.j]]",
//    "Matrix([[1 + 2*I, 3, 1], [I, 2, 0]])"; rows by ";", by brackets or by lines;
//  - the equation listing: "<1>  x[1]+(1+i)x[2] = 4+2i", "<2>  [ No Data ]",
//    terms in any order, a missing term a zero coefficient; n is the largest
//    equation or unknown number. A first line that names an unknown "x[" is
//    read in this notation too.
// Lines end in "\r\n", "\n" or "\r". Full-width forms count as their ASCII
// twins. The messages name a line as the text's own line, except in a
// bracketed matrix and in Octave's column blocks, where a value is named by
// its matrix row.

#include <cstddef>
#include <string>
#include <string_view>

#include "exchange/pasted_system.h"

inline constexpr int kMaxPastedEquations = 100;
// Far above any real system (a 100-unknown system at full precision is about
// 500 kB; written on one line, about 520 kB), and small enough to read at once.
inline constexpr std::size_t kMaxPasteBytes = 8u * 1024u * 1024u;
inline constexpr std::size_t kMaxPasteLineBytes = 640u * 1024u;
// Non-blank lines: far more than a system of 100 equations needs in any of
// the forms read, also a bracketed matrix wrapped one entry a line.
inline constexpr std::size_t kMaxPasteLines = 65536;

SystemReading ReadSystemText(std::string_view utf8);

// The refusal of a text above kMaxPasteBytes, also for one refused from its
// size before it was read.
std::string TooLargePasteMessage();
