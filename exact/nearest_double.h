#pragma once

#include <flint/fmpz.h>

// The double nearest to num / den (den > 0), ties to even; beyond the
// range of double it is infinite, below half the least subnormal zero.
double NearestDouble(const fmpz_t num, const fmpz_t den);
