#pragma once

// The exact general solution of one solved system, kept beside the store
// (which holds only its nearest doubles) for the fraction copy.

#include <memory>
#include <string>

class ExactSolution {
 public:
  struct Data;
  explicit ExactSolution(std::unique_ptr<Data> data);
  ExactSolution(ExactSolution&&) noexcept;
  ExactSolution& operator=(ExactSolution&&) noexcept;
  ~ExactSolution();

  bool HasSolution() const;
  int Parameters() const;  // n minus the rank, when there is a solution

  // One line "x[k] = ..." per unknown, each ended by "\n", every part
  // written as "p" or "p/q" in lowest terms; "解なし" without a solution.
  std::string FractionText() const;

 private:
  std::unique_ptr<Data> data_;
};
