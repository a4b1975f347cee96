#pragma once

// The calculator's whole state apart from n: the entered coefficients, the
// solver's matrices and results, the editing cursor and the text lines.
// Fixed in size, never resized. The arrays are 110 wide although n <= 100:
// the constant of a 100-unknown system sits in column 100 and the cursor can
// reach term 101. About a megabyte: allocate it on the heap.

#include <array>
#include <string>

#include "core/complex.h"
#include "core/exact_cells.h"

inline constexpr int kStoreSize = 110;          // rows and columns of the square arrays
inline constexpr int kWorkRows = 210;           // n + augmentedRank <= 200 rows used
inline constexpr int kSolutionLineCount = 100;
inline constexpr int kEquationLineCount = 110;

template <typename T, int Rows, int Columns>
using Grid = std::array<std::array<T, Columns>, Rows>;

struct EquationStore {
  // Entered coefficients: equation e, term t at [e - 1][t - 1]; term n + 1
  // is the right-hand constant.
  Grid<double, kStoreSize, kStoreSize> enteredRe{};
  Grid<double, kStoreSize, kStoreSize> enteredIm{};
  // The exact values typed into entered parts whose doubles do not hold
  // them (1/3, 0.10000000000000001), at the same [e - 1][t - 1].
  ExactCells enteredExact;

  // The augmented matrix handed to the solver (column n the constants).
  Grid<Complex, kStoreSize, kStoreSize> matrixA{};
  // The solver's column-transform matrix stacked over the reduced rows.
  Grid<Complex, kWorkRows, kStoreSize> workMatrix{};
  // Row i is x[i + 1]: column 0 the constant part, column k the coefficient
  // of the free parameter t[k].
  Grid<Complex, kStoreSize, kStoreSize> solution{};
  Complex scratchFactor{};

  std::array<std::string, kSolutionLineCount> solutionLines{};
  std::array<std::string, kEquationLineCount> equationLines{};

  int currentEquation = 0;
  int currentTerm = 0;
  int solvedN = 0;
  int augmentedRank = 0;
  int coefficientRank = 0;
};
