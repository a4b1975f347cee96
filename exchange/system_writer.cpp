#include "exchange/system_writer.h"

#include <charconv>
#include <cmath>

namespace {

void AppendShortest(std::string& text, double value) {
  char digits[32];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, result.ptr);
}

void AppendCell(std::string& text, double re, double im, char unit) {
  AppendShortest(text, re);
  if (im == 0.0 && !std::signbit(im)) return;
  if (!std::signbit(im)) text += '+';
  AppendShortest(text, im);
  text += unit;
}

template <typename Separators>
std::string WriteSystem(const EquationStore& store, int n, char unit, Separators separators) {
  std::string text;
  text.reserve(std::size_t(n) * std::size_t(n + 1) * 24);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= n; ++j) {
      AppendCell(text, store.enteredRe[i][j], store.enteredIm[i][j], unit);
      text += separators(i, j);
    }
  }
  return text;
}

}  // namespace

std::string WriteSystemGrid(const EquationStore& store, int n) {
  return WriteSystem(store, n, 'i', [n](int, int j) { return j < n ? "\t" : "\n"; });
}

std::string WriteSystemMatrix(const EquationStore& store, int n) {
  std::string text = "[";
  text += WriteSystem(store, n, 'j', [n](int i, int j) {
    if (j < n) return ", ";
    return i + 1 < n ? ";\n " : "]\n";
  });
  return text;
}
