#pragma once

// The exact general solution of one solved system, kept beside the store
// (which holds only its nearest doubles) for the fraction copy.

#include <memory>
#include <optional>
#include <string>

#include "core/solution_values.h"
#include "exact/work_control.h"

namespace answer_text {
struct Notation;
}

class ExactSolution {
 public:
  struct Data;
  explicit ExactSolution(std::unique_ptr<Data> data);
  ExactSolution(ExactSolution&&) noexcept;
  ExactSolution& operator=(ExactSolution&&) noexcept;
  ~ExactSolution();

  bool HasSolution() const;
  int Parameters() const;  // n minus the rank, when there is a solution

  // One line "x[k] = ..." per unknown, each ended by "\n", each value over
  // one denominator in lowest terms ("(23792-9466i)/4181", "9466i/4181"), a
  // fraction before a parameter in parentheses ("8/7-(1/7)t[1]"); "解なし"
  // without a solution.
  std::string FractionText() const;
  // The same, asking `work` before each value; none once it cancels.
  std::optional<std::string> FractionText(const WorkControl& work) const;

  // One line per unknown as SymPy's sympify reads it to the exact value:
  // I for the unit, t1, t2, ... for the parameters, explicit "*"
  // ("(23792-9466*I)/4181", "8/7-(1/7)*t1"); "EmptySet" without a solution.
  std::string SymPyText() const;
  std::optional<std::string> SymPyText(const WorkControl& work) const;

  // The double nearest to each part.
  SolutionValues NearestValues() const;
  std::optional<SolutionValues> NearestValues(const WorkControl& work) const;
  // The same values, kept from the reduction: no big-number work, so the
  // window's thread can show them in another number form at once.
  const SolutionValues& KeptNearestValues() const;

 private:
  // False when `work` cancels partway.
  bool AppendLine(std::string& text, int q, const answer_text::Notation& notation,
                  const WorkControl& work) const;
  // A line per unknown, named "x[k] = " or bare.
  std::optional<std::string> Lines(bool named, const answer_text::Notation& notation,
                                   const WorkControl& work) const;

  std::unique_ptr<Data> data_;
};
