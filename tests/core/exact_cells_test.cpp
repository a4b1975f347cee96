// ExactCells: each part keeps its own value, Set with nothing drops it, a
// block drop touches nothing outside the block, and a copy (an undo
// snapshot, Solve's copy of the system) is a value of its own.

#include "core/exact_cells.h"

#include <gtest/gtest.h>

#include "core/equation_store.h"

namespace {

ExactNumber Third(bool negative = false) { return ExactNumber{negative, "1", "3", 0}; }

TEST(ExactCells, KeepsEachPartApartAndDropsWhatIsSetToNothing) {
  ExactCells cells;
  EXPECT_TRUE(cells.Empty());
  cells.Set(0, 0, CellPart::kRe, Third());
  cells.Set(0, 0, CellPart::kIm, Third(true));
  cells.Set(99, 100, CellPart::kRe, ExactNumber{false, "10000000000000001", "1", -17});
  ASSERT_NE(cells.Find(0, 0, CellPart::kRe), nullptr);
  EXPECT_EQ(*cells.Find(0, 0, CellPart::kRe), Third());
  EXPECT_EQ(*cells.Find(0, 0, CellPart::kIm), Third(true));
  EXPECT_EQ(cells.Find(0, 1, CellPart::kRe), nullptr);
  EXPECT_EQ(cells.Find(1, 0, CellPart::kRe), nullptr);
  EXPECT_EQ(cells.Find(99, 100, CellPart::kIm), nullptr);
  EXPECT_EQ(cells.Size(), 3u);

  cells.Set(0, 0, CellPart::kRe, ExactNumber{false, "2", "7", 0});  // retyped
  EXPECT_EQ(*cells.Find(0, 0, CellPart::kRe), (ExactNumber{false, "2", "7", 0}));
  cells.Set(0, 0, CellPart::kRe, std::nullopt);  // retyped as a plain decimal
  EXPECT_EQ(cells.Find(0, 0, CellPart::kRe), nullptr);
  EXPECT_EQ(*cells.Find(0, 0, CellPart::kIm), Third(true));
  cells.Set(5, 5, CellPart::kIm, std::nullopt);  // nothing there: nothing happens
  EXPECT_EQ(cells.Size(), 2u);
}

TEST(ExactCells, ABlockDropLeavesEverythingOutsideTheBlock) {
  // Clear under n = 2 drops rows 0..1, columns 0..2 only.
  ExactCells cells;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) cells.Set(row, column, CellPart::kIm, Third());
  }
  cells.Set(kStoreSize - 1, kStoreSize - 1, CellPart::kRe, Third());
  cells.DropBlock(2, 3);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      const bool inside = row < 2 && column < 3;
      EXPECT_EQ(cells.Find(row, column, CellPart::kIm) == nullptr, inside) << row << "," << column;
    }
  }
  EXPECT_NE(cells.Find(kStoreSize - 1, kStoreSize - 1, CellPart::kRe), nullptr);
  cells.DropAll();
  EXPECT_TRUE(cells.Empty());
}

TEST(ExactCells, ACopyOfTheStoreIsAValueOfItsOwn) {
  EquationStore store;
  store.enteredExact.Set(0, 1, CellPart::kRe, Third());
  const ExactCells saved = store.enteredExact;
  store.enteredExact.Set(0, 1, CellPart::kRe, std::nullopt);
  store.enteredExact.Set(2, 2, CellPart::kIm, Third());
  EXPECT_FALSE(saved == store.enteredExact);
  ASSERT_NE(saved.Find(0, 1, CellPart::kRe), nullptr);
  EXPECT_EQ(saved.Find(2, 2, CellPart::kIm), nullptr);
  store.enteredExact = saved;
  EXPECT_TRUE(saved == store.enteredExact);
}

}  // namespace
