#include "exact/exact_solution.h"

#include <flint/fmpq.h>

#include <algorithm>
#include <string>

#include "exact/answer_text.h"
#include "exact/exact_solution_data.h"
#include "exact/nearest_double.h"

namespace {

void AppendBracketedParameter(std::string& text, int j) {
  text += "t[";
  text += std::to_string(j);
  text += ']';
}

void AppendSymbolParameter(std::string& text, int j) {
  text += 't';
  text += std::to_string(j);
}

constexpr answer_text::Notation kFractions{"i", "", AppendBracketedParameter};
constexpr answer_text::Notation kSymPy{"I", "*", AppendSymbolParameter};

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

// x[q + 1]'s constant and terms, "0" when all are zero.
void ExactSolution::AppendLine(std::string& text, int q, const answer_text::Notation& notation) const {
  fmpq_t re, im;
  fmpq_init(re);
  fmpq_init(im);
  const std::size_t start = text.size();
  data_->Part(q, 0, re, im);
  if (!fmpq_is_zero(re) || !fmpq_is_zero(im)) answer_text::AppendValue(text, re, im, notation);
  for (int j = 1; j <= Parameters(); ++j) {
    data_->Part(q, j, re, im);
    if (fmpq_is_zero(re) && fmpq_is_zero(im)) continue;
    answer_text::AppendTerm(text, re, im, j, text.size() == start, notation);
  }
  if (text.size() == start) text += '0';
  fmpq_clear(re);
  fmpq_clear(im);
}

std::string ExactSolution::FractionText() const {
  if (!data_->consistent) return "解なし";
  std::string text;
  for (int q = 0; q < data_->n; ++q) {
    text += "x[";
    text += std::to_string(q + 1);
    text += "] = ";
    AppendLine(text, q, kFractions);
    text += '\n';
  }
  return text;
}

std::string ExactSolution::SymPyText() const {
  // SymPy's linsolve gives the empty set for a system without solution.
  if (!data_->consistent) return "EmptySet\n";
  std::string text;
  for (int q = 0; q < data_->n; ++q) {
    AppendLine(text, q, kSymPy);
    text += '\n';
  }
  return text;
}

SolutionValues ExactSolution::NearestValues() const {
  SolutionValues values;
  values.consistent = data_->consistent;
  values.n = data_->n;
  values.parameters = Parameters();
  if (!values.consistent) return values;
  values.parts.resize(std::size_t(values.n) * std::size_t(values.parameters + 1));
  fmpq_t re, im;
  fmpq_init(re);
  fmpq_init(im);
  for (int q = 0; q < values.n; ++q) {
    for (int column = 0; column <= values.parameters; ++column) {
      data_->Part(q, column, re, im);
      values.At(q, column) = {NearestDouble(fmpq_numref(re), fmpq_denref(re)),
                              NearestDouble(fmpq_numref(im), fmpq_denref(im))};
    }
  }
  fmpq_clear(re);
  fmpq_clear(im);
  return values;
}
