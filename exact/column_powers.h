#pragma once

// Powers of ten taken out of whole columns of the Gaussian system, and then
// out of whole equations again: input whose magnitudes follow its unknowns
// (one in kΩ, another in mA) then costs no more than its digits. Dividing
// column j by 10^v[j] is solving for 10^(v[j] - v[n]) x[j] (v[n] that of
// the constants), which the solution is scaled back from exactly. Any
// integer system may be scaled so, whatever its parts were read from.

#include <vector>

#include "exact/dixon_solve.h"
#include "exact/gaussian_system.h"

// The power of ten taken out of each column 0 .. n (n: the constants).
std::vector<int> TakeOutColumnPowers(GaussianSystem& system);

// X of the scaled system to X of the system as it was: row k belongs to the
// unknown pivots[k], column j to the system's column columns[j], and
// X[k][j] is multiplied by 10^(powers[columns[j]] - powers[pivots[k]]).
void PutBackColumnPowers(LiftedSolution& x, const std::vector<int>& powers,
                         const std::vector<int>& pivots, const std::vector<int>& columns);
