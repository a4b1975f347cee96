/*
 * Packs row, column and part into one integer key of an ordered map, so entries run by row, then
 * column, real part first.
 */
#include "core/exact_cells.h"

#include <iterator>

namespace {
constexpr long kColumns = 1 << 16;
}

long ExactCells::Key(int row, int column, CellPart part) {
  // Row 2, column 3, kIm gives (2 * 65536 + 3) * 2 + 1 = 262151; a column of 65536 would run into
  // the next row.
  return (long(row) * kColumns + column) * 2 + (part == CellPart::kIm ? 1 : 0);
}

int ExactCells::RowOf(long key) { return int(key / 2 / kColumns); }

int ExactCells::ColumnOf(long key) { return int(key / 2 % kColumns); }

const ExactNumber* ExactCells::Find(int row, int column, CellPart part) const {
  const auto found = values_.find(Key(row, column, part));
  // Points into the map, so it dangles once this entry is erased.
  return found == values_.end() ? nullptr : &found->second;
}

void ExactCells::Set(int row, int column, CellPart part, std::optional<ExactNumber> value) {
  if (value) {
    values_.insert_or_assign(Key(row, column, part), std::move(*value));
  } else {
    values_.erase(Key(row, column, part));
  }
}

void ExactCells::DropBlock(int rows, int columns) {
  std::erase_if(values_, [&](const auto& entry) {
    return RowOf(entry.first) < rows && ColumnOf(entry.first) < columns;
  });
}
