#pragma once

// A solved system's answer as doubles, for the copies that other tools
// read: x[q + 1] = constant + sum of coefficient(k) t[k].

#include <cstddef>
#include <vector>

#include "core/complex.h"

struct SolutionValues {
  bool consistent = false;
  int n = 0;
  int parameters = 0;
  // x[q + 1] in row q: column 0 the constant, column k the coefficient of t[k].
  std::vector<Complex> parts;

  Complex& At(int q, int column) { return parts[Index(q, column)]; }
  const Complex& At(int q, int column) const { return parts[Index(q, column)]; }

 private:
  std::size_t Index(int q, int column) const {
    return std::size_t(q) * std::size_t(parameters + 1) + std::size_t(column);
  }
};
