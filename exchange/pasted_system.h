#pragma once

// A whole system read from text: n equations of n + 1 complex entries each
// (the coefficients of x[1] … x[n], then the right-hand constant).

#include <string>
#include <vector>

#include "core/complex.h"
#include "core/equation_store.h"

struct PastedSystem {
  int n = 0;
  std::vector<Complex> cells;  // equation e, term t at (e - 1) * (n + 1) + (t - 1)
  // The exact values of the parts whose doubles do not hold them, at [e - 1][t - 1].
  ExactCells exact;

  Complex& At(int equation, int term) { return cells[Index(equation, term)]; }
  const Complex& At(int equation, int term) const { return cells[Index(equation, term)]; }

 private:
  std::size_t Index(int equation, int term) const {
    return std::size_t(equation - 1) * std::size_t(n + 1) + std::size_t(term - 1);
  }
};

// Either a system or the message that tells why the text is not one.
struct SystemReading {
  bool ok = false;
  PastedSystem system;
  std::string error;  // UTF-8, one or more sentences in the program's language
};

// Stores the system as the entered coefficients, with its exact values, and
// zeroes every other entered cell, so that no older coefficient comes back
// when n grows later.
void StoreSystem(const PastedSystem& system, EquationStore& store);
