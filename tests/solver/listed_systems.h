/*
 * Builds two tables of complex linear systems, each entry pairing a system with the ranks and
 * answer texts expected once it is solved. A system has as many rows as unknowns, so a spare
 * equation is written as a row of zeros. The ranks decide the kind of answer: unequal ranks mean
 * no solution, and equal ranks below the number of unknowns leave free parameters t[k]. Each call
 * returns a fresh table by value.
 */
#pragma once

// The listed systems of the elimination with their ranks and box texts:
// every one is exact in doubles, so the exact reduction gives the same.

#include <ostream>
#include <vector>

#include "solver_test_support.h"

namespace solver_test {

inline Complex C(double re, double im = 0.0) { return {re, im}; }

// Enter takes n from the number of rows and reads n + 1 entries of each, so no row may be shorter
// than that.
struct SystemCase {
  const char* name;
  System system;
  int augmentedRank;
  // ConstantPivot reduces to (1, 1, 0) and (0, 0, 1): two non-zero rows, but only one without the
  // constant column, hence ranks 2 and 1.
  int coefficientRank;
  const char* box;
  const char* polarBox;  // the same answer in the polar form
};

inline std::ostream& operator<<(std::ostream& out, const SystemCase& c) { return out << c.name; }

inline std::vector<SystemCase> ListedSystems() {
  const Complex O = C(0), I1 = C(1);
  // Parameters are numbered by column after the column swaps, not by unknown. In
  // PivotsInColumnsTwoAndFour the swaps 1-2 and 2-4 leave x[3] in column 3 and x[1] in column 4,
  // so x[3] = t[1] and x[1] = t[2].
  return {
      SystemCase{"TwoByTwo", {{I1, I1, C(3)}, {I1, C(-1), I1}}, 2, 2, "x[1] = 2\r\nx[2] = 1\r\n",
                 "x[1] = 2∠0°\r\nx[2] = 1∠0°\r\n"},
      SystemCase{"OneComplex", {{C(1, 1), C(0, 2)}}, 1, 1, "x[1] = 1+i\r\n",
                 "x[1] = 1.414214∠45°\r\n"},
      SystemCase{"ComplexTwoByTwo",
                 {{C(1, 1), C(2), C(4)}, {I1, C(0, -1), C(0, -1)}},
                 2,
                 2,
                 "x[1] = 1+i\r\nx[2] = 2-i\r\n",
                 "x[1] = 1.414214∠45°\r\nx[2] = 2.236068∠-26.565051°\r\n"},
      SystemCase{"ThreeByThree",
                 {{C(2), I1, C(-1), C(8)}, {C(-3), C(-1), C(2), C(-11)}, {C(-2), I1, C(2), C(-3)}},
                 3,
                 3,
                 "x[1] = 2\r\nx[2] = 3\r\nx[3] = -1\r\n",
                 "x[1] = 2∠0°\r\nx[2] = 3∠0°\r\nx[3] = 1∠180°\r\n"},
      SystemCase{"DependentRows",
                 {{I1, I1, I1}, {C(2), C(2), C(2)}},
                 1,
                 1,
                 "x[1] = 1-t[1]\r\nx[2] = t[1]\r\n",
                 "x[1] = 1∠0°+(1∠180°)t[1]\r\nx[2] = t[1]\r\n"},
      SystemCase{"ConstantPivot", {{I1, I1, I1}, {I1, I1, C(2)}}, 2, 1, "解なし",
                 "解なし"},
      SystemCase{"ZeroTimesXIsFive", {{O, C(5)}}, 1, 0, "解なし",
                 "解なし"},
      SystemCase{"ZeroTimesXIsZero", {{O, O}}, 0, 0, "x[1] = t[1]\r\n",
                 "x[1] = t[1]\r\n"},
      SystemCase{"FirstEquationEmpty",
                 {{O, O, O}, {I1, I1, C(2)}},
                 1,
                 1,
                 "x[1] = 2-t[1]\r\nx[2] = t[1]\r\n",
                 "x[1] = 2∠0°+(1∠180°)t[1]\r\nx[2] = t[1]\r\n"},
      SystemCase{
          "SecondUnknownTwice", {{O, I1, I1}, {O, I1, I1}}, 1, 1, "x[1] = t[1]\r\nx[2] = 1\r\n",
                 "x[1] = t[1]\r\nx[2] = 1∠0°\r\n"},
      SystemCase{"FirstUnknownFree",
                 {{O, I1, I1, C(2)}, {O, I1, C(-1), O}, {O, C(2), O, C(2)}},
                 2,
                 2,
                 "x[1] = t[1]\r\nx[2] = 1\r\nx[3] = 1\r\n",
                 "x[1] = t[1]\r\nx[2] = 1∠0°\r\nx[3] = 1∠0°\r\n"},
      SystemCase{"PivotsInColumnsTwoAndFour",
                 {{O, I1, O, O, I1}, {O, O, O, I1, C(2)}, {O, O, O, O, O}, {O, O, O, O, O}},
                 2,
                 2,
                 "x[1] = t[2]\r\nx[2] = 1\r\nx[3] = t[1]\r\nx[4] = 2\r\n",
                 "x[1] = t[2]\r\nx[2] = 1∠0°\r\nx[3] = t[1]\r\nx[4] = 2∠0°\r\n"},
      SystemCase{"AllZero",
                 {{O, O, O, O}, {O, O, O, O}, {O, O, O, O}},
                 0,
                 0,
                 "x[1] = t[1]\r\nx[2] = t[2]\r\nx[3] = t[3]\r\n",
                 "x[1] = t[1]\r\nx[2] = t[2]\r\nx[3] = t[3]\r\n"}};
}

// Rows whose sum cancels must not hide the pivots of the rows below them.
inline std::vector<SystemCase> CancellingSystems() {
  const Complex O = C(0), I1 = C(1);
  // In CancelInLaterColumn the first two rows add up to (0, 0, 1, 3), which hides the pivot in
  // column 2. Adding the second row again gives (0, -1, 1, 5), and the reduction then ends at x[2]
  // = -2 and x[3] = 3.
  return {
      SystemCase{
          "OppositeRowsOfZero", {{O, C(-1), O}, {O, I1, O}}, 1, 1, "x[1] = t[1]\r\nx[2] = 0\r\n",
                 "x[1] = t[1]\r\nx[2] = 0\r\n"},
      SystemCase{"OppositeContradictions", {{O, O, I1}, {O, O, C(-1)}}, 1, 0, "解なし",
                 "解なし"},
      SystemCase{"OppositeEquations",
                 {{O, I1, I1}, {O, C(-1), C(-1)}},
                 1,
                 1,
                 "x[1] = t[1]\r\nx[2] = 1\r\n",
                 "x[1] = t[1]\r\nx[2] = 1∠0°\r\n"},
      SystemCase{"CancelInLaterColumn",
                 {{O, I1, I1, I1}, {O, C(-1), O, C(2)}, {O, O, O, O}},
                 2,
                 2,
                 "x[1] = t[1]\r\nx[2] = -2\r\nx[3] = 3\r\n",
                 "x[1] = t[1]\r\nx[2] = 2∠180°\r\nx[3] = 3∠0°\r\n"}};
}

}  // namespace solver_test
