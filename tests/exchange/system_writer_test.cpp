/*
 * Checks that the text WriteSystemGrid and WriteSystemMatrix make from an EquationStore can be
 * read again without losing a bit. One test fixes the exact characters, another sends random
 * systems through writer and ReadSystemText and compares them with the store. The last takes the
 * way back, from a reading through StoreSystem into a store that already holds other values.
 */
#include "exchange/system_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>

#include "exchange/system_reader.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

constexpr double kMinus0 = -0.0;

class SystemWriterTest : public ::testing::Test {
 protected:
  std::unique_ptr<EquationStore> store = std::make_unique<EquationStore>();
  // Counts equations and terms from 1, while the arrays start at 0. For n equations, term n + 1 is
  // the right-hand constant.
  void Set(int e, int t, double re, double im) {
    store->enteredRe[e - 1][t - 1] = re;
    store->enteredIm[e - 1][t - 1] = im;
  }
};

TEST_F(SystemWriterTest, GridAndMatrixTexts) {
  Set(1, 1, 1, 2);
  Set(1, 2, 0.1, 0);
  Set(1, 3, kMinus0, 0);
  Set(2, 1, 0, kMinus0);
  Set(2, 2, 1.23456789, -1e-300);
  Set(2, 3, 1e300, 5e-324);
  Set(3, 1, 9, 9);  // outside the 2 × 3 block: not written
  // A zero imaginary part is left out, but a negative zero is written, as in "0-0i"; without it
  // the sign would be lost on reading.
  EXPECT_EQ(WriteSystemGrid(*store, 2), "1+2i\t0.1\t-0\n0-0i\t1.23456789-1e-300i\t1e+300+5e-324i\n");
  EXPECT_EQ(WriteSystemMatrix(*store, 2), "[1+2j, 0.1, -0;\n 0-0j, 1.23456789-1e-300j, 1e+300+5e-324j]\n");
  EXPECT_EQ(WriteSystemGrid(*store, 1), "1+2i\t0.1\n");
  EXPECT_EQ(WriteSystemMatrix(*store, 1), "[1+2j, 0.1]\n");
}

// Doubles of every magnitude and sign, with zeros, subnormals and the ends
// of the range mixed in.
double RandomDouble(std::mt19937_64& random) {
  switch (random() % 8) {
    case 0: {
      const double specials[] = {0.0, kMinus0, 5e-324, -5e-324, 1e-300, 1e300,
                                 std::numeric_limits<double>::max(), -std::numeric_limits<double>::min()};
      return specials[random() % 8];
    }
    // Tenths from -100 to 100, the kind of number people type.
    case 1:
      return double(std::int64_t(random() % 2001) - 1000) / 10.0;
    default: {
      double value;
      // Any 64 bits may also be an infinity or a NaN, so those are drawn again.
      do {
        value = std::bit_cast<double>(std::uint64_t(random()));
      } while (!std::isfinite(value));
      return value;
    }
  }
}

TEST_F(SystemWriterTest, CopyThenPasteGivesBackEveryBit) {
  // The fixed seed gives the same sequence of draws on each run.
  std::mt19937_64 random(20261220);
  for (const int n : {1, 2, 7, 100}) {
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j <= n; ++j) Set(i + 1, j + 1, RandomDouble(random), RandomDouble(random));
    }
    for (const bool matrix : {false, true}) {
      SCOPED_TRACE(std::to_string(n) + (matrix ? " as matrix" : " as grid"));
      const std::string text = matrix ? WriteSystemMatrix(*store, n) : WriteSystemGrid(*store, n);
      const SystemReading reading = ReadSystemText(text);
      ASSERT_TRUE(reading.ok) << reading.error;
      ASSERT_EQ(reading.system.n, n);
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= n; ++j) {
          const Complex stored{store->enteredRe[i][j], store->enteredIm[i][j]};
          ASSERT_TRUE(SameBits(reading.system.At(i + 1, j + 1), stored))
              << "cell (" << i + 1 << ", " << j + 1 << "): " << stored;
        }
      }
    }
  }
}

TEST(StoreSystem, StoresTheBlockAndZeroesEveryOtherCell) {
  auto store = std::make_unique<EquationStore>();
  // Nonzero everywhere, so a cell that StoreSystem leaves alone shows up below.
  for (auto& row : store->enteredRe) row.fill(7.0);
  for (auto& row : store->enteredIm) row.fill(-7.0);
  const SystemReading reading = ReadSystemText("1+2i 3 -0\n4 5i 6\n");
  ASSERT_TRUE(reading.ok);
  StoreSystem(reading.system, *store);
  for (int i = 0; i < kStoreSize; ++i) {
    for (int j = 0; j < kStoreSize; ++j) {
      const Complex stored{store->enteredRe[i][j], store->enteredIm[i][j]};
      const Complex expected = i < 2 && j < 3 ? reading.system.At(i + 1, j + 1) : Complex{};
      ASSERT_TRUE(SameBits(stored, expected)) << i << ", " << j;
    }
  }
  // Compares with -0 itself: the loop would also pass if the reader had dropped the sign.
  EXPECT_TRUE(SameBits(store->enteredRe[0][2], kMinus0));
}

}  // namespace
