#include "exact/exact_solution.h"

#include <flint/fmpq.h>

#include <algorithm>

#include "core/solution_pieces.h"
#include "exact/exact_solution_data.h"

namespace {

// The parts of the fraction copy: "p" or "p/q", the sign in front.
struct FractionParts {
  using Part = fmpq;
  static bool IsZero(const fmpq& v) { return fmpq_is_zero(&v); }
  static bool IsOne(const fmpq& v) { return fmpq_is_one(&v); }
  static bool IsMinusOne(const fmpq& v) {
    return fmpz_equal_si(fmpq_numref(&v), -1) && fmpz_is_one(fmpq_denref(&v));
  }
  static bool IsNegative(const fmpq& v) { return fmpq_sgn(&v) < 0; }
  static bool IsPositive(const fmpq& v) { return fmpq_sgn(&v) > 0; }
  static void Append(std::string& text, const fmpq& v) {
    char* digits = fmpq_get_str(nullptr, 10, &v);
    text += digits;
    flint_free(digits);
  }
};

}  // namespace

void ExactSolution::Data::Part(int q, int column, fmpq_t re, fmpq_t im) const {
  fmpq_zero(re);
  fmpq_zero(im);
  if (column > 0 && freeOrder[column - 1] == q) {
    fmpq_one(re);
    return;
  }
  const auto pivot = std::find(pivots.begin(), pivots.end(), q);
  if (pivot == pivots.end()) return;
  // X has the solution's columns: the constant in column 0, t[k] in column k.
  const slong k = pivot - pivots.begin();
  fmpq_set_fmpz_frac(re, x.numerators.re.at(k, column), x.denominator.get());
  fmpq_set_fmpz_frac(im, x.numerators.im.at(k, column), x.denominator.get());
  if (column > 0) {
    fmpq_neg(re, re);
    fmpq_neg(im, im);
  }
}

ExactSolution::ExactSolution(std::unique_ptr<Data> data) : data_(std::move(data)) {}
ExactSolution::ExactSolution(ExactSolution&&) noexcept = default;
ExactSolution& ExactSolution::operator=(ExactSolution&&) noexcept = default;
ExactSolution::~ExactSolution() = default;

bool ExactSolution::HasSolution() const { return data_->consistent; }

int ExactSolution::Parameters() const {
  return data_->consistent ? static_cast<int>(data_->freeOrder.size()) : 0;
}

std::string ExactSolution::FractionText() const {
  using namespace solution_pieces;
  if (!data_->consistent) return "解なし";
  fmpq_t re, im;
  fmpq_init(re);
  fmpq_init(im);
  std::string text;
  for (int q = 0; q < data_->n; ++q) {
    AppendHead(text, q + 1);
    const std::size_t bodyStart = text.size();
    data_->Part(q, 0, re, im);
    if (!fmpq_is_zero(re) || !fmpq_is_zero(im)) AppendConstant<FractionParts>(text, *re, *im);
    for (int j = 1; j <= Parameters(); ++j) {
      data_->Part(q, j, re, im);
      if (fmpq_is_zero(re) && fmpq_is_zero(im)) continue;
      if (text.size() == bodyStart) {
        AppendFirstTerm<FractionParts>(text, *re, *im, j);
      } else {
        AppendLaterTerm<FractionParts>(text, *re, *im, j);
      }
    }
    if (text.size() == bodyStart) text += " 0";
    text += '\n';
  }
  fmpq_clear(re);
  fmpq_clear(im);
  return text;
}
