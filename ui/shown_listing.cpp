/*
 * Keeps a flat copy of the entries behind the listing and finds the rows where the store has since
 * moved on. Record fixes n and sizes the copy, RecordRow refreshes one row of it, and ChangedRows
 * compares. All take the row width from the recorded n.
 */
#include "ui/shown_listing.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// An n equal to kStoreSize is refused because a row also needs the right-hand side, n + 1 columns.
int ShownListing::ListedRows(int n) { return n >= 1 && n < kStoreSize ? n : 0; }

// A row takes 2 * (n + 1) doubles: with n = 2, row 1 starts at index 6.
double* ShownListing::RowEntries(int row) {
  return entries_.data() + std::size_t(row) * 2 * std::size_t(ListedRows(n_) + 1);
}

const double* ShownListing::RowEntries(int row) const {
  return entries_.data() + std::size_t(row) * 2 * std::size_t(ListedRows(n_) + 1);
}

std::vector<int> ShownListing::ChangedRows(const EquationStore& store) const {
  // Bit for bit: -0 and 0 read alike in the listing, but a cell that changed
  // between them is rewritten all the same.
  const int rows = ListedRows(n_);
  const std::size_t width = std::size_t(rows + 1);
  std::vector<int> changed;
  for (int i = 0; i < rows; ++i) {
    const double* shown = RowEntries(i);
    if (std::memcmp(shown, store.enteredRe[i].data(), width * sizeof(double)) != 0 ||
        std::memcmp(shown + width, store.enteredIm[i].data(), width * sizeof(double)) != 0) {
      changed.push_back(i);
    }
  }
  return changed;
}

void ShownListing::Record(const EquationStore& store, int n) {
  // Set before the rows are copied, since RecordRow and RowEntries derive their bounds and offsets
  // from it.
  n_ = n;
  recorded_ = true;
  const int rows = ListedRows(n);
  entries_.resize(std::size_t(rows) * 2 * std::size_t(rows + 1));
  for (int i = 0; i < rows; ++i) RecordRow(store, i);
}

void ShownListing::RecordRow(const EquationStore& store, int row) {
  const int rows = ListedRows(n_);
  if (row < 0 || row >= rows) return;
  double* shown = RowEntries(row);
  std::copy_n(store.enteredRe[row].begin(), rows + 1, shown);
  std::copy_n(store.enteredIm[row].begin(), rows + 1, shown + rows + 1);
}
