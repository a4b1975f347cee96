/*
 * Writes the answer from one table of values: column 0 becomes x or x0, and for a general solution
 * the columns after it become N.
 */
#include "exchange/answer_writer.h"

#include "exchange/matrix_text.h"

std::string WriteAnswerMatrices(const SolutionValues& values) {
  if (!values.consistent) return "x = []  % 解なし\n";
  const int n = values.n;
  const int k = values.parameters;
  std::string text;
  text.reserve(std::size_t(n) * std::size_t(k + 1) * 26 + 16);
  text += k == 0 ? "x = " : "x0 = ";
  AppendBracketMatrix(text, n, 1, [&values](int i, int) { return values.At(i, 0); });
  text += '\n';
  if (k > 0) {
    text += "N = ";
    // Direction j sits one column further on, after the particular solution.
    AppendBracketMatrix(text, n, k, [&values](int i, int j) { return values.At(i, j + 1); });
    text += '\n';
  }
  return text;
}
