// Fractions and long decimals in pasted text: each part keeps its exact
// value beside its double, in every form of text, at the cell it came
// from; and storing a pasted system replaces every exact value the store had.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/number_parsing.h"
#include "exchange/cell_reading.h"
#include "exchange/system_reader.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

// The reading of one part text as a part box reads it.
NumberReading Part(const char* text) { return ReadNumber(text).value(); }

struct FractionCellCase {
  const char* text;
  const char* re;  // the part texts the cell stands for
  const char* im;
};

TEST(ReadComplexCell, KeepsTheExactPartsOfFractionsAndLongDecimals) {
  const FractionCellCase cases[] = {
      {"1/3", "1/3", "0"},
      {"-2.5/7", "-2.5/7", "0"},
      {"1/3+2/7i", "1/3", "2/7"},
      {"1/3 - 2/7i", "1/3", "-2/7"},
      {"(1/3-1/7j)", "1/3", "-1/7"},
      {"2-1/3i", "2", "-1/3"},
      {"1/-3i", "0", "-1/3"},
      {"2+1/-3i", "2", "-1/3"},
      {"1e3/3-1e-3/3i", "1e3/3", "-1e-3/3"},
      {"0.10000000000000001+0.1i", "0.10000000000000001", "0.1"},
      {"1/4-0.5i", "1/4", "-0.5"},
      // SymPy 1.11 writes a rational imaginary part with the unit first.
      {"1/3 + 2*I/3", "1/3", "2/3"},
      {"-I/2", "0", "-1/2"},
      {"1 - I/7", "1", "-1/7"},
      {"2*I/3", "0", "2/3"},
      {"-5/2 + 3*I", "-5/2", "3"},
  };
  for (const FractionCellCase& c : cases) {
    SCOPED_TRACE(c.text);
    ExactParts parts;
    const std::optional<Complex> got = ReadComplexCell(c.text, &parts);
    ASSERT_TRUE(got);
    const NumberReading re = Part(c.re);
    const NumberReading im = Part(c.im);
    EXPECT_TRUE(SameBits(*got, Complex{re.value, im.value})) << *got;
    EXPECT_EQ(parts.re, re.exact);
    EXPECT_EQ(parts.im, im.exact);
  }
  for (const char* text : {"1/0", "1/0i", "2+1/0i", "1/3/3", "1/", "/3i", "1/i", "2I/3", "*I/3", "I/", "I/0"}) {
    EXPECT_EQ(ReadComplexCell(text), std::nullopt) << text;
  }
}

// 1/3 at (1, 1), 0.10000000000000001 at (1, 3), -1/7 i at (2, 2).
void ExpectThePastedFractions(const SystemReading& reading) {
  ASSERT_TRUE(reading.ok) << reading.error;
  ASSERT_EQ(reading.system.n, 2);
  const ExactCells& exact = reading.system.exact;
  EXPECT_EQ(exact.Size(), 3u);
  ASSERT_NE(exact.Find(0, 0, CellPart::kRe), nullptr);
  EXPECT_EQ(*exact.Find(0, 0, CellPart::kRe), *Part("1/3").exact);
  ASSERT_NE(exact.Find(0, 2, CellPart::kRe), nullptr);
  EXPECT_EQ(*exact.Find(0, 2, CellPart::kRe), *Part("0.10000000000000001").exact);
  ASSERT_NE(exact.Find(1, 1, CellPart::kIm), nullptr);
  EXPECT_EQ(*exact.Find(1, 1, CellPart::kIm), *Part("-1/7").exact);
  EXPECT_TRUE(SameBits(reading.system.At(1, 1), Complex{1.0 / 3.0, 0}));
  EXPECT_TRUE(SameBits(reading.system.At(2, 2), Complex{2, -1.0 / 7.0}));
}

TEST(ReadSystemText, KeepsExactValuesAtTheirCellsInEveryForm) {
  const char* const texts[] = {
      "1/3\t2\t0.10000000000000001\n4\t2-1/7i\t6\n",
      "1/3, 2, 0.10000000000000001\n4, 2-1/7i, 6\n",
      "1/3  2  0.10000000000000001\n4  2 - 1/7i  6\n",
      "[1/3 2 0.10000000000000001; 4 2-1/7i 6]",
      "[[1/3, 2, 0.10000000000000001], [4, 2-1/7j, 6]]",
      "<1>  1/3x[1]+2x[2] = 0.10000000000000001\n<2>  4x[1]+(2-1/7i)x[2] = 6\n",
      "<2>  -(-2+1/7i)x[2]+4x[1] = 6\n<1>  1/3x[1]+2x[2] = 0.10000000000000001\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    ExpectThePastedFractions(ReadSystemText(text));
  }
}

TEST(StoreSystem, ReplacesEveryExactValueTheStoreHad) {
  auto store = std::make_unique<EquationStore>();
  const ExactNumber third = *Part("1/3").exact;
  store->enteredExact.Set(0, 0, CellPart::kIm, third);  // inside the pasted block
  store->enteredExact.Set(50, 50, CellPart::kRe, third);  // outside it, zeroed
  const SystemReading reading = ReadSystemText("1/3\t2\t0.10000000000000001\n4\t2-1/7i\t6\n");
  ASSERT_TRUE(reading.ok);
  StoreSystem(reading.system, *store);
  EXPECT_TRUE(store->enteredExact == reading.system.exact);
  EXPECT_EQ(store->enteredRe[0][0], 1.0 / 3.0);

  StoreSystem(ReadSystemText("1 2\n").system, *store);
  EXPECT_TRUE(store->enteredExact.Empty());
}

}  // namespace
