/*
 * Both writers walk the entered cells row by row and format each through AppendCellText, the
 * matrix by way of AppendBracketMatrix.
 */
#include "exchange/system_writer.h"

#include <charconv>
#include <cmath>

#include "exchange/matrix_text.h"

namespace {

void AppendShortest(std::string& text, double value) {
  // A double's shortest text takes at most 24 characters, as in -2.2250738585072014e-308, so
  // to_chars cannot run out of room.
  char digits[32];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, result.ptr);
}

}  // namespace

void AppendCellText(std::string& text, const Complex& value, char unit) {
  AppendShortest(text, value.re);
  // -0.0 == 0.0 holds, so the sign bit is tested too; otherwise 1-0i would lose its -0.
  if (value.im == 0.0 && !std::signbit(value.im)) return;
  if (!std::signbit(value.im)) text += '+';
  AppendShortest(text, value.im);
  text += unit;
}

std::string WriteSystemGrid(const EquationStore& store, int n) {
  std::string text;
  // Only an estimate: longer cells make the string grow.
  text.reserve(std::size_t(n) * std::size_t(n + 1) * 24);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= n; ++j) {
      AppendCellText(text, {store.enteredRe[i][j], store.enteredIm[i][j]}, 'i');
      text += j < n ? '\t' : '\n';
    }
  }
  return text;
}

std::string WriteSystemMatrix(const EquationStore& store, int n) {
  std::string text;
  text.reserve(std::size_t(n) * std::size_t(n + 1) * 26);
  AppendBracketMatrix(text, n, n + 1,
                      [&store](int i, int j) { return Complex{store.enteredRe[i][j], store.enteredIm[i][j]}; });
  text += '\n';
  return text;
}
