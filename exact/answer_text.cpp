#include "exact/answer_text.h"

#include "exact/flint_handles.h"

namespace answer_text {

namespace {

void AppendInteger(std::string& text, const fmpz_t value) {
  char* digits = fmpz_get_str(nullptr, 10, value);
  text += digits;
  flint_free(digits);
}

// re + im i as (a + b i) / d with d > 0 the least common denominator.
struct OverOneDenominator {
  OverOneDenominator(const fmpq_t re, const fmpq_t im) {
    fmpz_lcm(d.get(), fmpq_denref(re), fmpq_denref(im));
    fmpz_divexact(a.get(), d.get(), fmpq_denref(re));
    fmpz_mul(a.get(), a.get(), fmpq_numref(re));
    fmpz_divexact(b.get(), d.get(), fmpq_denref(im));
    fmpz_mul(b.get(), b.get(), fmpq_numref(im));
  }
  Fmpz a, b, d;
};

// b i, signed: "i", "-i", "3i", "-3*I".
void AppendImaginary(std::string& text, const fmpz_t b, const Notation& notation) {
  if (fmpz_is_pm1(b)) {
    if (fmpz_sgn(b) < 0) text += '-';
  } else {
    AppendInteger(text, b);
    text += notation.times;
  }
  text += notation.unit;
}

// a + b i with both parts non-zero: "2+3i", "-1-i".
void AppendComplexNumerator(std::string& text, const fmpz_t a, const fmpz_t b, const Notation& notation) {
  AppendInteger(text, a);
  if (fmpz_sgn(b) > 0) text += '+';
  AppendImaginary(text, b, notation);
}

void AppendDenominator(std::string& text, const fmpz_t d) {
  text += '/';
  AppendInteger(text, d);
}

}  // namespace

void AppendValue(std::string& text, const fmpq_t re, const fmpq_t im, const Notation& notation) {
  const OverOneDenominator v(re, im);
  const bool whole = fmpz_is_one(v.d.get());
  if (fmpz_is_zero(v.b.get())) {
    AppendInteger(text, v.a.get());
  } else if (fmpz_is_zero(v.a.get())) {
    AppendImaginary(text, v.b.get(), notation);
  } else if (whole) {
    AppendComplexNumerator(text, v.a.get(), v.b.get(), notation);
  } else {
    text += '(';
    AppendComplexNumerator(text, v.a.get(), v.b.get(), notation);
    text += ')';
  }
  if (!whole) AppendDenominator(text, v.d.get());
}

void AppendTerm(std::string& text, const fmpq_t re, const fmpq_t im, int j, bool first,
                const Notation& notation) {
  OverOneDenominator v(re, im);
  const bool whole = fmpz_is_one(v.d.get());
  if (!fmpz_is_zero(v.a.get()) && !fmpz_is_zero(v.b.get())) {
    // Both parts: the sign stays inside, "+((-5+7i)/2)t[1]".
    if (!first) text += '+';
    text += '(';
    if (!whole) text += '(';
    AppendComplexNumerator(text, v.a.get(), v.b.get(), notation);
    if (!whole) {
      text += ')';
      AppendDenominator(text, v.d.get());
    }
    text += ')';
    text += notation.times;
  } else {
    // One part: the sign in front, the magnitude after it.
    fmpz* part = fmpz_is_zero(v.b.get()) ? v.a.get() : v.b.get();
    const bool imaginary = part == v.b.get();
    if (fmpz_sgn(part) < 0) {
      text += '-';
      fmpz_neg(part, part);
    } else if (!first) {
      text += '+';
    }
    // Without a multiplication sign "3it[1]" could read as 3 times a name
    // "it": an imaginary coefficient is bracketed as a fraction is.
    const bool bracketed = !whole || (imaginary && *notation.times == '\0');
    if (bracketed) text += '(';
    if (imaginary) {
      AppendImaginary(text, part, notation);
    } else if (!fmpz_is_one(part) || !whole) {
      AppendInteger(text, part);
    }
    if (!whole) AppendDenominator(text, v.d.get());
    if (bracketed) text += ')';
    if (imaginary || !whole || !fmpz_is_one(part)) text += notation.times;
  }
  notation.parameter(text, j);
}

}  // namespace answer_text
