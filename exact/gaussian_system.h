#pragma once

// The entered system as Gaussian integers: every part is read as its exact
// value where the store keeps one (a typed fraction or long decimal) whose
// nearest double is the part's, else as the shortest decimal that reads
// back to its double; each equation is multiplied by the common multiple of
// its denominators and the power of ten that make all of its parts
// integers. Scaling an equation changes neither its solutions nor the
// reduced form.

#include "core/equation_store.h"
#include "exact/flint_handles.h"

struct GaussianSystem {
  GaussianSystem(int n) : re(n, n + 1), im(n, n + 1) {}
  FmpzMat re;  // n rows, n + 1 columns: coefficients, then the constant
  FmpzMat im;
};

// Reads rows 0 .. n-1, columns 0 .. n of store.matrixA, and the exact
// values of store.enteredExact at the same places.
GaussianSystem ReadGaussianSystem(const EquationStore& store, int n);

// The shortest decimal that reads back to the finite double x: x = digits * 10^exponent.
struct ShortestDecimal {
  long long digits = 0;
  int exponent = 0;
};
ShortestDecimal ShortestDecimalOf(double x);
