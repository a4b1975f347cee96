#pragma once

// Numbers as the copies write them for other tools: each part as its
// shortest text that reads back to the same double.

#include <string>

#include "core/complex.h"

// "re+im<unit>" or "re-im<unit>"; the real part alone when the imaginary
// part is +0.
void AppendCellText(std::string& text, const Complex& value, char unit);

// "[a, b, c;\n d, e, f]" with j for the imaginary unit, as Octave and
// MATLAB read it (and numpy.matrix); cellAt(i, j) gives the cells.
template <class CellAt>
void AppendBracketMatrix(std::string& text, int rows, int columns, CellAt cellAt) {
  text += '[';
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      AppendCellText(text, cellAt(i, j), 'j');
      if (j + 1 < columns) text += ", ";
    }
    if (i + 1 < rows) text += ";\n ";
  }
  text += ']';
}
