#include "solver/solution_text.h"

#include <algorithm>

#include "core/text_append.h"

namespace {

// Short literal pieces go in character by character: the inline push_back is
// cheaper than a call to copy two or three bytes.
template <std::size_t N>
void Put(std::string& text, const char (&piece)[N]) {
  for (std::size_t k = 0; k + 1 < N; ++k) text.push_back(piece[k]);
}

// "t[j]"
void AppendParameter(std::string& text, int j) {
  Put(text, "t[");
  AppendInteger(text, j);
  text += ']';
}

// The constant part z (not 0 + 0i). A coefficient of +-1 on i is written as a
// bare i; a part that is NaN and fits no other form is written with "+".
void AppendConstant(std::string& text, const Complex& z) {
  if (z.re == 0.0) {
    AppendSpacedImaginary(text, z.im);
  } else if (z.im == 0.0) {
    text += ' ';
    AppendNumber(text, z.re);
  } else if (z.im == 1.0) {
    text += ' ';
    AppendNumber(text, z.re);
    Put(text, "+i");
  } else if (z.im == -1.0) {
    text += ' ';
    AppendNumber(text, z.re);
    Put(text, "-i");
  } else if (z.im < 0.0) {
    text += ' ';
    AppendNumber(text, z.re);
    AppendNumber(text, z.im);
    text += 'i';
  } else {  // im > 0, or NaN
    text += ' ';
    AppendNumber(text, z.re);
    text += '+';
    AppendNumber(text, z.im);
    text += 'i';
  }
}

// "(re+imi)" or "(re-imi)": both parts written as numbers, 1 and -1 included.
void AppendBracketed(std::string& text, const Complex& a) {
  text += '(';
  AppendNumber(text, a.re);
  if (!(a.im < 0.0)) text += '+';  // im > 0, or NaN
  AppendNumber(text, a.im);
  Put(text, "i)");
}

// The first piece of a line: opens with a blank, never with a plus sign.
void AppendFirstTerm(std::string& text, const Complex& a, int j) {
  if (a.re == 1.0 && a.im == 0.0) {
    text += ' ';
  } else if (a.re == -1.0 && a.im == 0.0) {
    Put(text, " -");
  } else if (a.im == 0.0) {
    text += ' ';
    AppendNumber(text, a.re);
  } else if (a.re == 0.0) {
    AppendSpacedImaginary(text, a.im);
  } else {
    text += ' ';
    AppendBracketed(text, a);
  }
  AppendParameter(text, j);
}

// A later piece: a sign of its own, "+(" for a coefficient with both parts.
void AppendLaterTerm(std::string& text, const Complex& a, int j) {
  if (a.re == 1.0 && a.im == 0.0) {
    text += '+';
  } else if (a.re == -1.0 && a.im == 0.0) {
    text += '-';
  } else if (a.re > 0.0 && a.im == 0.0) {
    text += '+';
    AppendNumber(text, a.re);
  } else if (a.im == 0.0) {
    AppendNumber(text, a.re);
  } else if (a.re == 0.0 && a.im == 1.0) {
    Put(text, "+i");
  } else if (a.re == 0.0 && a.im == -1.0) {
    Put(text, "-i");
  } else if (a.re == 0.0 && a.im > 0.0) {
    text += '+';
    AppendNumber(text, a.im);
    text += 'i';
  } else if (a.re == 0.0) {
    AppendNumber(text, a.im);
    text += 'i';
  } else {
    text += '+';
    AppendBracketed(text, a);
  }
  AppendParameter(text, j);
}

bool IsZeroEntry(const Complex& z) { return z.re == 0.0 && z.im == 0.0; }

}  // namespace

void BuildSolutionLines(EquationStore& store, int n) {
  auto& lines = store.solutionLines;
  const int stale = std::clamp(store.solvedN, 0, kSolutionLineCount);
  for (int q = 0; q < stale; ++q) lines[q].clear();

  n = std::clamp(n, 0, kSolutionLineCount);
  const int parameters = std::min(n - store.augmentedRank, kStoreSize - 1);

  for (int q = 0; q < n; ++q) {
    auto& entries = store.solution[q];
    std::string text;
    text.reserve(32 + (parameters > 0 ? 32 * parameters : 0) + lines[q].size());
    Put(text, "x[");
    AppendInteger(text, q + 1);
    Put(text, "] =");
    const std::size_t bodyStart = text.size();
    text += lines[q];  // empty, unless the line was left from an earlier, larger system

    if (!IsZeroEntry(entries[0])) {
      text.resize(bodyStart);
      AppendConstant(text, entries[0]);
      entries[0].set(0.0, 0.0);
    }
    for (int j = 1; j <= parameters; ++j) {
      const Complex a = entries[j];
      if (IsZeroEntry(a)) continue;
      if (text.size() == bodyStart) {
        AppendFirstTerm(text, a, j);
      } else {
        AppendLaterTerm(text, a, j);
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
