#pragma once

// What the equation box shows: the n and the entries its listing was
// composed from, equation by equation. A rebuild compares the store with it
// and rewrites only the equations whose entries changed; any other text put
// into the box drops it.

#include <vector>

#include "core/equation_store.h"

class ShownListing {
 public:
  void Forget() { recorded_ = false; }
  // True when the box holds a listing composed for n, whatever its entries.
  bool IsFor(int n) const { return recorded_ && n == n_; }
  // The rows (0-based) whose entries differ from those shown; only for a
  // listing that IsFor(n).
  std::vector<int> ChangedRows(const EquationStore& store) const;
  // The whole listing for n has just been shown.
  void Record(const EquationStore& store, int n);
  // Line `row` of a listing that IsFor the same n has just been rewritten.
  void RecordRow(const EquationStore& store, int row);

 private:
  // The rows (and n + 1 columns) the listing reads for n: none for n <= 0
  // or n > 109, which list nothing.
  static int ListedRows(int n);
  double* RowEntries(int row);
  const double* RowEntries(int row) const;

  bool recorded_ = false;
  int n_ = 0;
  // Per row, its n + 1 real parts and then its n + 1 imaginary parts.
  std::vector<double> entries_;
};
