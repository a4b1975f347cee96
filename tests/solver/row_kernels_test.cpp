#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "solver/row_kernels.h"

namespace {

// The vectorised range test must pick exactly the values for which the
// Complex operators take their plain-double path; a value on the wrong side
// of a bound would make the fast row loops differ from the operators.
TEST(RowKernels, SafeRangeTestMatchesTheOperators) {
  const double bounds[] = {0x1p-511, 0x1p511};
  std::vector<double> values = {0.0, -0.0, 1.0, -3.5, 4.9e-324, 2.2e-308,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  for (double b : bounds) {
    for (double v : {std::nextafter(b, 0.0), b, std::nextafter(b, INFINITY)}) {
      values.push_back(v);
      values.push_back(-v);
    }
  }
  for (double v : values) {
    EXPECT_EQ(kernels::PartIsSafe(v), complex_detail::InSafeRange(v)) << v;
    Complex row[9];  // long enough for the vector loop
    for (Complex& z : row) z.set(1.0, -2.0);
    row[4].im = v;
    const kernels::RowRange range = kernels::Survey(row, 9);
    EXPECT_EQ(range.safe, complex_detail::InSafeRange(v)) << v;
    EXPECT_EQ(range.finite, std::isfinite(v)) << v;
  }
}

}  // namespace
