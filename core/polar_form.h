#pragma once

// Conversions between a complex value and its magnitude and angle in
// degrees.

#include <optional>

#include "core/complex.h"
#include "core/exact_number.h"

struct PolarParts {
  double magnitude;
  double degrees;
};

// The axis an angle lies on, 0 to 3 for 0°, 90°, 180° and 270° (and every
// whole number of turns from them); -1 for an angle between the axes.
int AxisOf(double degrees);

// The exact parts of r∠θ° for an exact magnitude r on an axis: the part on
// that axis is ±r, the other part 0 (none). Between the axes, none.
struct ExactPolarParts {
  std::optional<ExactNumber> re;
  std::optional<ExactNumber> im;
};
ExactPolarParts ExactPartsOf(const ExactNumber& magnitude, double degrees);

// r∠θ° as re + im i. An angle on an axis (a multiple of 90°) gives exact
// axis values, never -0; otherwise each part lies within one unit in the
// last place of r cos θ and r sin θ. The angle is reduced in degrees first,
// so 10∠1e20° is as accurate as 10∠(1e20 mod 360)°.
Complex FromPolar(double magnitude, double degrees);

// The magnitude and the angle of re + im i, each the double nearest to the
// exact value, the angle in (-180, 180]; 0 + 0i (and -0) is 0∠0°.
PolarParts ToPolar(double re, double im);

// What a polar text shows for re + im i: where a short decimal (at most five
// decimals) beside the magnitude or the angle converts back to exactly
// re + im i, that decimal, else ToPolar. So 10∠17° typed into the boxes reads
// 10∠17° again, not 10∠16.999999°.
PolarParts ShownPolar(double re, double im);
