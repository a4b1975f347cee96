/*
 * Checks the text WriteAnswerMatrices makes of a SolutionValues in two ways. A table pins the
 * exact strings for unique, general and unsolvable answers. A round trip then writes random
 * answers, parses them with ReadMatrices and compares each part bit for bit. Values builds the
 * solvable answers for both.
 */
#include "exchange/answer_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/exchange/exchange_test_support.h"

namespace {

// The parts go row by row, parameters + 1 to each unknown: its constant, then one coefficient per
// parameter. With n = 2 and one parameter, {a, b, c, d} is written as x0 = [a; c] and N = [b; d].
SolutionValues Values(int n, int parameters, std::vector<Complex> parts) {
  SolutionValues values;
  values.consistent = true;
  values.n = n;
  values.parameters = parameters;
  values.parts = std::move(parts);
  return values;
}

TEST(WriteAnswerMatrices, UniqueGeneralAndNoSolution) {
  const struct {
    const char* name;
    SolutionValues values;
    const char* text;
  } cases[] = {
      {"unique, real", Values(2, 0, {{2, 0}, {-0.5, 0}}), "x = [2;\n -0.5]\n"},
      {"unique, complex and pure imaginary", Values(3, 0, {{5.690504663955991, -2.2640516622817506}, {0, 1}, {0, -0.1}}),
       "x = [5.690504663955991-2.2640516622817506j;\n 0+1j;\n 0-0.1j]\n"},
      {"n = 1", Values(1, 0, {{1e-300, 1e300}}), "x = [1e-300+1e+300j]\n"},
      {"general, one parameter", Values(2, 1, {{1.1428571428571428, 0}, {-0.14285714285714285, 0}, {0, 0}, {1, 0}}),
       "x0 = [1.1428571428571428;\n 0]\nN = [-0.14285714285714285;\n 1]\n"},
      {"general, two parameters, complex",
       Values(3, 2, {{1.5, 0}, {0, 0}, {-1, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}, {0.5, -0.75}}),
       "x0 = [1.5;\n 0;\n 0]\nN = [0, -1;\n 1, 0;\n 0, 0.5-0.75j]\n"},
      {"no solution", SolutionValues{}, "x = []  % 解なし\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WriteAnswerMatrices(c.values), c.text);
  }
}

// A reader of the copy, independent of the writer: "name = [" opens a
// matrix, ";" ends a row, ", " parts cells, a cell is re or re±imj.
std::optional<std::map<std::string, std::vector<std::vector<Complex>>>> ReadMatrices(const std::string& text) {
  std::map<std::string, std::vector<std::vector<Complex>>> matrices;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t equals = text.find(" = [", at);
    const std::size_t close = text.find(']', at);
    // The bracket must close its line, so the text for no solution, where a remark follows the
    // "]", is refused here.
    if (equals == std::string::npos || close == std::string::npos || text.compare(close, 2, "]\n") != 0) {
      return std::nullopt;
    }
    auto& rows = matrices[text.substr(at, equals - at)];
    const std::string body = text.substr(equals + 4, close - equals - 4);
    // The first row is opened before any cell is read, since rows.back() needs one to exist.
    rows.emplace_back();
    const char* p = body.c_str();
    while (*p != '\0') {
      char* end = nullptr;
      // strtod stops at the sign that starts the imaginary part but keeps an exponent's sign:
      // "1e-300+1e+300j" gives 1e-300 and leaves "+1e+300j".
      Complex cell{std::strtod(p, &end), 0.0};
      if (end == p) return std::nullopt;
      p = end;
      if (*p == '+' || *p == '-') {
        // The sign is read as part of the number, so "-0.1j" gives -0.1 with no separate negation.
        cell.im = std::strtod(p, &end);
        if (end == p || *end != 'j') return std::nullopt;
        p = end + 1;
      }
      rows.back().push_back(cell);
      const std::string_view rest(p);
      if (rest.substr(0, 2) == ", ") {
        p += 2;
      } else if (rest.substr(0, 3) == ";\n ") {
        p += 3;
        rows.emplace_back();
      } else if (*p != '\0') {
        return std::nullopt;
      }
    }
    at = close + 2;
  }
  return matrices;
}

TEST(WriteAnswerMatrices, ReadsBackToEveryBitOfTheParts) {
  std::mt19937_64 random(14);
  std::uniform_int_distribution<int> exponent(-320, 308);
  const auto part = [&] {
    switch (random() % 4) {
      case 0: return 0.0;
      // Whole numbers from -9 to 9. Zeros from here and from the case above are +0, the value
      // ReadMatrices gives an imaginary part that the cell leaves out.
      case 1: return double(int(random() % 19) - 9);
      // The shift leaves 53 bits, which a double holds exactly; ldexp then scales them to a
      // magnitude below 2^exponent.
      default: return (random() % 2 ? -1.0 : 1.0) * std::ldexp(double(random() >> 11), exponent(random) - 53);
    }
  };
  for (int round = 0; round < 50; ++round) {
    const int n = 1 + int(random() % 6);
    // At most n - 1 parameters, so n = 1 always gives a unique answer.
    const int parameters = int(random() % n);
    std::vector<Complex> parts(std::size_t(n) * std::size_t(parameters + 1));
    for (Complex& p : parts) p = {part(), part()};
    const SolutionValues values = Values(n, parameters, parts);
    const std::string text = WriteAnswerMatrices(values);
    const auto matrices = ReadMatrices(text);
    ASSERT_TRUE(matrices) << text;
    ASSERT_EQ(matrices->size(), parameters == 0 ? 1u : 2u) << text;
    const auto& x = matrices->at(parameters == 0 ? "x" : "x0");
    ASSERT_EQ(x.size(), std::size_t(n)) << text;
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(x[i].size(), 1u);
      EXPECT_TRUE(SameBits(x[i][0], values.At(i, 0))) << text;
      // A unique answer has no N, and at("N") would throw.
      if (parameters == 0) continue;
      const auto& row = matrices->at("N")[i];
      ASSERT_EQ(row.size(), std::size_t(parameters));
      // Column 0 of the values is the constant written to x0, so column j of N is column j + 1
      // here.
      for (int j = 0; j < parameters; ++j) EXPECT_TRUE(SameBits(row[j], values.At(i, j + 1))) << text;
    }
  }
}

}  // namespace
