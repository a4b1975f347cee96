#pragma once

// How the listing, the solution text and the part boxes write a complex
// value: re+imi, or magnitude and angle in degrees (r∠θ°).
enum class NumberForm { Rectangular, Polar };
