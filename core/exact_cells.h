#pragma once

// The exact values of entered cells, beside the doubles of the entered
// arrays: a part holds one only where its typed value is not the shortest
// decimal of the double it stores. Whoever replaces a part's double
// replaces or drops its exact value with it. Plain data, copied with the store.

#include <cstddef>
#include <map>
#include <optional>

#include "core/exact_number.h"

enum class CellPart { kRe, kIm };

class ExactCells {
 public:
  // The part's exact value, or null where its double is its value.
  const ExactNumber* Find(int row, int column, CellPart part) const;
  // Keeps `value` for the part, or drops the one it had when nullopt.
  void Set(int row, int column, CellPart part, std::optional<ExactNumber> value);
  // Drops every value in rows 0 .. rows-1, columns 0 .. columns-1.
  void DropBlock(int rows, int columns);
  void DropAll() { values_.clear(); }

  bool Empty() const { return values_.empty(); }
  // Calls visit(row, column, part, value) for every value kept.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const auto& [key, value] : values_) {
      visit(RowOf(key), ColumnOf(key), key % 2 == 1 ? CellPart::kIm : CellPart::kRe, value);
    }
  }
  std::size_t Size() const { return values_.size(); }

  friend bool operator==(const ExactCells&, const ExactCells&) = default;

 private:
  static long Key(int row, int column, CellPart part);
  static int RowOf(long key);
  static int ColumnOf(long key);
  std::map<long, ExactNumber> values_;
};
