#include "exact/nearest_double.h"

#include <algorithm>
#include <cmath>

#include "exact/flint_handles.h"

double NearestDouble(const fmpz_t num, const fmpz_t den) {
  if (fmpz_is_zero(num)) return 0.0;
  const bool negative = fmpz_sgn(num) < 0;
  Fmpz a, q, rest, half, mantissa;
  fmpz_abs(a.get(), num);

  // q = floor(a * 2^shift / den) with at least 55 bits; sticky: a remainder.
  const slong shift = std::max<slong>(
      0, 56 + static_cast<slong>(fmpz_bits(den)) - static_cast<slong>(fmpz_bits(a.get())));
  fmpz_mul_2exp(a.get(), a.get(), static_cast<ulong>(shift));
  fmpz_fdiv_qr(q.get(), rest.get(), a.get(), den);
  const bool sticky = !fmpz_is_zero(rest.get());

  // The value is q * 2^-shift, its leading bit at 2^top. Below 2^-1022
  // fewer bits are kept (subnormals).
  const slong bits = static_cast<slong>(fmpz_bits(q.get()));
  const slong top = bits - 1 - shift;
  slong keep = 53;
  if (top < -1022) keep -= -1022 - top;
  const slong drop = bits - keep;  // >= 2, since bits >= 55 and keep <= 53

  fmpz_fdiv_q_2exp(mantissa.get(), q.get(), static_cast<ulong>(drop));
  fmpz_fdiv_r_2exp(rest.get(), q.get(), static_cast<ulong>(drop));
  fmpz_one(half.get());
  fmpz_mul_2exp(half.get(), half.get(), static_cast<ulong>(drop - 1));
  const int side = fmpz_cmp(rest.get(), half.get());
  if (side > 0 || (side == 0 && (sticky || fmpz_is_odd(mantissa.get())))) {
    fmpz_add_ui(mantissa.get(), mantissa.get(), 1);
  }
  const double value = std::ldexp(static_cast<double>(fmpz_get_ui(mantissa.get())),
                                  static_cast<int>(std::clamp<slong>(drop - shift, -4000, 4000)));
  return negative ? -value : value;
}
