/*
 * Turns each row of store.solution into display text, after a solve has filled the rows and
 * augmentedRank. Entry 0 of a row is the constant and the following entries are the coefficients
 * of the free parameters. BuildSolutionLines zeroes the non-zero entries as it writes them, so a
 * repeated call finds no terms left in them. JoinSolutionLines only reads the finished lines.
 */
#include "solver/solution_text.h"

#include <algorithm>

#include "core/polar_text.h"
#include "core/solution_pieces.h"

using namespace solution_pieces;

namespace {

// Either sign of zero counts, while NaN compares unequal and is therefore written out as a term.
bool IsZeroEntry(const Complex& z) { return z.re == 0.0 && z.im == 0.0; }

}  // namespace

void BuildSolutionLines(EquationStore& store, int n, NumberForm form) {
  const bool polar = form == NumberForm::Polar;
  auto& lines = store.solutionLines;
  const int stale = std::clamp(store.solvedN, 0, kSolutionLineCount);
  for (int q = 0; q < stale; ++q) lines[q].clear();

  n = std::clamp(n, 0, kSolutionLineCount);
  // One parameter per unknown that the rank leaves free: n = 3 with rank 2 gives one. A rank of n
  // or more gives zero or less, and the term loop does not run.
  const int parameters = std::min(n - store.augmentedRank, kStoreSize - 1);

  for (int q = 0; q < n; ++q) {
    auto& entries = store.solution[q];
    std::string text;
    text.reserve(32 + (parameters > 0 ? 32 * parameters : 0) + lines[q].size());
    AppendHead(text, q + 1);
    const std::size_t bodyStart = text.size();
    text += lines[q];  // empty, unless the line was left from an earlier, larger system

    if (!IsZeroEntry(entries[0])) {
      text.resize(bodyStart);
      if (polar) {
        AppendPolarConstant(text, entries[0].re, entries[0].im);
      } else {
        AppendConstant<DoubleParts>(text, entries[0].re, entries[0].im);
      }
      entries[0].set(0.0, 0.0);
    }
    for (int j = 1; j <= parameters; ++j) {
      const Complex a = entries[j];
      if (IsZeroEntry(a)) continue;
      const bool first = text.size() == bodyStart;
      if (!polar) {
        if (first) {
          AppendFirstTerm<DoubleParts>(text, a.re, a.im, j);
        } else {
          AppendLaterTerm<DoubleParts>(text, a.re, a.im, j);
        }
      } else {
        if (first) {
          AppendPolarFirstTerm(text, a.re, a.im);
        } else {
          AppendPolarLaterTerm(text, a.re, a.im);
        }
        // The polar term functions take no index, so the parameter is appended separately here.
        AppendParameter(text, j);
      }
      entries[j].set(0.0, 0.0);
    }
    if (text.size() == bodyStart) Put(text, " 0");
    Put(text, "\r\n");
    lines[q].swap(text);
  }
}

std::string JoinSolutionLines(const EquationStore& store, int n) {
  n = std::clamp(n, 0, kSolutionLineCount);
  std::size_t size = 0;
  for (int q = 0; q < n; ++q) size += store.solutionLines[q].size();
  std::string text;
  text.reserve(size);
  for (int q = 0; q < n; ++q) text += store.solutionLines[q];
  return text;
}
