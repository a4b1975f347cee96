/*
 * Turns a solved system's stored numerators and common denominator into text in two notations and
 * into doubles. Both kinds of output go through Data::Part, which rebuilds one coefficient of one
 * unknown from the pivot rows and the free order. The text path walks the unknowns line by line
 * and skips zero parts; the number path fills a table of the same shape. Callers test consistency
 * before asking for parts, and a cancelled run yields an empty optional instead of a partial
 * answer.
 */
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

// FLINT rationals may own heap memory, so a member-wise copy would clear the same numbers twice;
// hence no copying. One object is reused for a whole loop.
struct ComplexFraction {
  ComplexFraction() {
    fmpq_init(re);
    fmpq_init(im);
  }
  ~ComplexFraction() {
    fmpq_clear(re);
    fmpq_clear(im);
  }
  ComplexFraction(const ComplexFraction&) = delete;
  ComplexFraction& operator=(const ComplexFraction&) = delete;
  fmpq_t re, im;
};

}  // namespace

// The column numbering holds only for a consistent system: with a pivot in the constant column the
// reduction leaves the constant out of X, and column 0 would be a parameter's.
void ExactSolution::Data::Part(int q, int column, fmpq_t re, fmpq_t im) const {
  fmpq_zero(re);
  fmpq_zero(im);
  // A free unknown is its own parameter: coefficient 1 there, and zero in the other columns
  // because it is not among the pivots.
  if (column > 0 && freeOrder[column - 1] == q) {
    fmpq_one(re);
    return;
  }
  const auto pivot = std::find(pivots.begin(), pivots.end(), q);
  if (pivot == pivots.end()) return;
  // X has the solution's columns: the constant in column 0, t[k] in column k.
  const slong k = pivot - pivots.begin();
  // Setting from a fraction reduces it, so 6 over a common denominator 4 becomes 3/2.
  fmpq_set_fmpz_frac(re, x.numerators.re.at(k, column), x.denominator.get());
  fmpq_set_fmpz_frac(im, x.numerators.im.at(k, column), x.denominator.get());
  // X stands on the equation's left side: x + (1/7)t = 8/7 stores 1/7, and the solution reads 8/7
  // - (1/7)t.
  if (column > 0) {
    fmpq_neg(re, re);
    fmpq_neg(im, im);
  }
}

ExactSolution::ExactSolution(std::unique_ptr<Data> data) : data_(std::move(data)) {}
// Defaulted here, where Data is a complete type. A moved-from object holds no Data and may only be
// assigned to or destroyed.
ExactSolution::ExactSolution(ExactSolution&&) noexcept = default;
ExactSolution& ExactSolution::operator=(ExactSolution&&) noexcept = default;
ExactSolution::~ExactSolution() = default;

bool ExactSolution::HasSolution() const { return data_->consistent; }

int ExactSolution::Parameters() const {
  return data_->consistent ? static_cast<int>(data_->freeOrder.size()) : 0;
}

// x[q + 1]'s constant and terms, "0" when all are zero.
bool ExactSolution::AppendLine(std::string& text, int q, const answer_text::Notation& notation,
                               const WorkControl& work) const {
  ComplexFraction part;
  const std::size_t start = text.size();
  for (int j = 0; j <= Parameters(); ++j) {
    // A value of a large answer has thousands of digits.
    if (work.Cancelled()) return false;
    data_->Part(q, j, part.re, part.im);
    if (fmpq_is_zero(part.re) && fmpq_is_zero(part.im)) continue;
    if (j == 0) {
      answer_text::AppendValue(text, part.re, part.im, notation);
    } else {
      // Emptiness is measured from start, as text already holds earlier lines and perhaps this
      // line's name.
      answer_text::AppendTerm(text, part.re, part.im, j, text.size() == start, notation);
    }
  }
  if (text.size() == start) text += '0';
  return true;
}

std::optional<std::string> ExactSolution::Lines(bool named, const answer_text::Notation& notation,
                                                const WorkControl& work) const {
  std::string text;
  for (int q = 0; q < data_->n; ++q) {
    if (named) {
      text += "x[";
      text += std::to_string(q + 1);
      text += "] = ";
    }
    if (!AppendLine(text, q, notation, work)) return std::nullopt;
    text += '\n';
  }
  return text;
}

// Dereferencing relies on a default WorkControl not cancelling.
std::string ExactSolution::FractionText() const { return *FractionText(WorkControl()); }

std::optional<std::string> ExactSolution::FractionText(const WorkControl& work) const {
  if (!data_->consistent) return "解なし";
  return Lines(true, kFractions, work);
}

std::string ExactSolution::SymPyText() const { return *SymPyText(WorkControl()); }

std::optional<std::string> ExactSolution::SymPyText(const WorkControl& work) const {
  // SymPy's linsolve gives the empty set for a system without solution.
  if (!data_->consistent) return "EmptySet\n";
  return Lines(false, kSymPy, work);
}

// The reference lives as long as Data, which stays in place when the ExactSolution is moved.
const SolutionValues& ExactSolution::KeptNearestValues() const { return data_->nearest; }

SolutionValues ExactSolution::NearestValues() const { return *NearestValues(WorkControl()); }

std::optional<SolutionValues> ExactSolution::NearestValues(const WorkControl& work) const {
  SolutionValues values;
  values.consistent = data_->consistent;
  values.n = data_->n;
  values.parameters = Parameters();
  if (!values.consistent) return values;
  // One constant and one coefficient per parameter for each unknown: n = 3 with rank 2 gives 3 * 2
  // = 6 parts.
  values.parts.resize(std::size_t(values.n) * std::size_t(values.parameters + 1));
  ComplexFraction part;
  for (int q = 0; q < values.n; ++q) {
    for (int column = 0; column <= values.parameters; ++column) {
      if (work.Cancelled()) return std::nullopt;
      data_->Part(q, column, part.re, part.im);
      values.At(q, column) = {NearestDouble(fmpq_numref(part.re), fmpq_denref(part.re)),
                              NearestDouble(fmpq_numref(part.im), fmpq_denref(part.im))};
    }
  }
  return values;
}
