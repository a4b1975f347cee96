#pragma once

// One complex entry as people paste it: "3", "-2.5", "1e-3", "2+3i", "2-3i",
// "-i", "4i", "(1+2i)", "1+2j", "3.+0.j", "2 + 3i", "+5", "1 + 2*I", "1/3",
// "1/3-2/7i", or in polar form "10∠30°", "10∠-45.5", "10<30", "(10∠30°)".
// The imaginary unit is i or j (either case); SymPy's I may follow a "*"
// and come before a denominator ("1/3 + 2*I/3", "-I/2"). Each part reads as
// a part box reads its text (ReadNumber), so a part beyond the range of
// double is no number, and a fraction or long decimal keeps its exact value.
//
// The text must already have its full-width forms folded (FoldFullWidthForms).

#include <optional>
#include <string_view>

#include "core/complex.h"
#include "core/exact_cells.h"

// The exact values of a cell's parts where their doubles do not hold them.
struct ExactParts {
  std::optional<ExactNumber> re;
  std::optional<ExactNumber> im;
};

std::optional<Complex> ReadComplexCell(std::string_view folded, ExactParts* exact = nullptr);
// Keeps the parts found exactly in `cells` at [row][column].
void KeepExactParts(ExactCells& cells, int row, int column, ExactParts parts);

// True for a polar entry whose magnitude is negative ("-10∠30°"), which
// ReadComplexCell refuses.
bool HasNegativeMagnitude(std::string_view folded);

// ASCII space, tab and the line ends that can remain inside a bracketed text.
inline bool IsTextBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
inline bool IsSign(char c) { return c == '+' || c == '-'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimTextBlanks(std::string_view s);
