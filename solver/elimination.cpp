#include "solver/elimination.h"

#include <algorithm>
#include <cmath>

#include "solver/row_kernels.h"

// Every step below is the plain Complex-operator algorithm; the row kernels
// only make it fast. Two kinds of shortcut are taken, both invisible:
//
// - A row update whose operands all lie in the safe range runs as a loop over
//   contiguous doubles (each part computed with exactly the operations of the
//   Complex operators, so the bits are the same); any other row is done with
//   the operators themselves, which carry the wide exponent.
// - An update a - f * b with f or b an exact zero and the other factor finite
//   is skipped. The product is then a zero, and a - (+-0) is a itself, except
//   that -0 - (-0) gives +0: skipping can only change the sign of a zero.
//   The sign of a zero never reaches a text or a rank: zeros are never
//   printed, every test treats -0 as 0, and no zero is ever a divisor (a
//   squared modulus is +0 or positive). Products with infinities and NaN are
//   never skipped, since 0 * inf is NaN.

namespace {

constexpr int kMaxUnknowns = 100;

using kernels::IsExactZero;
using kernels::IsFinite;
using kernels::PartIsZero;

// Zero by the solver's value test: a NaN part counts as 0.
bool IsZero(const Complex& z) { return PartIsZero(z.re) && PartIsZero(z.im); }

// A part is 1 when it equals 1.0 or is NaN.
bool PartIsOne(double x) { return x == 1.0 || std::isnan(x); }

using MatrixRow = std::array<Complex, kStoreSize>;

// Row r of the augmented matrix gets row k added over columns 0..n.
void AddRow(MatrixRow& target, const MatrixRow& source, int n) {
  kernels::AddRow(target.data(), source.data(), n + 1);
}

// The first column c in col..n in which some row below r is non-zero, or -1.
int FirstColumnBelow(const EquationStore& store, int r, int col, int n) {
  int best = n + 1;
  for (int k = r + 1; k < n; ++k) {
    const MatrixRow& row = store.matrixA[k];
    for (int c = col; c < best; ++c) {
      if (!IsZero(row[c])) {
        best = c;
        break;
      }
    }
    if (best == col) break;
  }
  return best <= n ? best : -1;
}

// Stage 1: Gauss-Jordan reduction of A, filling a missing pivot by adding the
// rows below instead of exchanging rows.
void ReduceRows(EquationStore& store, int n) {
  auto& a = store.matrixA;
  int col = 0;
  for (int r = 0; r < n; ++r) {
    if (col > n) break;  // the previous pivot was the constant column

    // Fill by row addition while the entry in column col is zero.
    for (int k = r + 1; k < n && IsZero(a[r][col]); ++k) AddRow(a[r], a[k], n);

    int q = n;
    for (int c = col; c < n; ++c) {
      if (!IsZero(a[r][c])) {
        q = c;
        break;
      }
    }

    // The additions above may have cancelled: row r can end up empty, or
    // empty in a column that rows below still hold. Bring in the first row
    // that has an entry in the leftmost such column, so no pivot is lost.
    const int c = FirstColumnBelow(store, r, col, n);
    if (c >= 0 && (c < q || IsZero(a[r][q]))) {
      int k = r + 1;
      while (IsZero(a[k][c])) ++k;
      AddRow(a[r], a[k], n);
      q = c;
    }

    store.scratchFactor = a[r][q];
    const Complex p = store.scratchFactor;
    if (IsZero(p)) break;

    kernels::DivideRow(a[r].data(), p, n + 1);  // a[r][q] becomes exactly 1 + 0i

    // Columns past the last non-zero entry of the pivot row only ever get a
    // zero subtracted (when the factor is finite).
    int last = n;
    while (last > q && IsExactZero(a[r][last])) --last;
    const kernels::RowRange pivotRow = kernels::Survey(a[r].data() + q, last - q + 1);

    // Rows whose update is plain double arithmetic go to one batched call;
    // the order in which different rows are updated does not matter.
    Complex* batch[kStoreSize];
    Complex batchFactors[kStoreSize];
    int batched = 0;
    for (int k = 0; k < n; ++k) {
      if (k == r) continue;
      const Complex f = a[k][q];
      store.scratchFactor = f;
      const bool fFinite = IsFinite(f);
      if (fFinite && IsExactZero(f) && pivotRow.finite) continue;
      if (pivotRow.safe && kernels::IsSafe(f)) {
        batch[batched] = a[k].data() + q;
        batchFactors[batched++] = f;
        continue;
      }
      const int end = fFinite ? last : n;
      kernels::SubtractScaled(a[k].data() + q, a[r].data() + q, f, end - q + 1, false);
    }
    kernels::SubtractScaledRowsSafe(batch, batchFactors, batched, a[r].data() + q, last - q + 1);
    col = q + 1;
  }
}

// Stage 2: the number of leading rows with a non-zero entry from their own
// diagonal column through column `end` (n for the augmented rank, n - 1 for
// the coefficient rank).
int LeadingRank(const EquationStore& store, int n, int end) {
  for (int r = 0; r < n; ++r) {
    bool found = false;
    for (int c = r; c <= end && !found; ++c) found = !IsZero(store.matrixA[r][c]);
    if (!found) return r;
  }
  return n;
}

// Stage 3: column reduction of the reduced coefficient rows stacked under the
// identity; the upper block collects the column operations.
void ReduceColumns(EquationStore& store, int n, int rank) {
  auto& w = store.workMatrix;
  const int rows = n + rank;
  for (int i = 0; i < n; ++i) w[i][i].set(1.0, 0.0);
  for (int i = 0; i < rank; ++i) {
    for (int j = 0; j < n; ++j) w[n + i][j] = store.matrixA[i][j];
  }

  // finite[j]: column j is known to hold no infinity or NaN. The identity
  // block is finite; a column loses the mark once it has been updated.
  bool finite[kStoreSize];
  for (int j = 0; j < n; ++j) finite[j] = true;
  for (int i = 0; i < rank; ++i) {
    if (kernels::Survey(w[n + i].data(), n).finite) continue;
    for (int j = 0; j < n; ++j) finite[j] = finite[j] && IsFinite(w[n + i][j]);
  }

  Complex factors[kStoreSize];
  for (int i = 0; i < rank && i < n - 1; ++i) {
    const int s = n + i;
    if (IsZero(w[s][i])) {
      for (int m = i + 1; m < n; ++m) {
        if (PartIsOne(w[s][m].re) && PartIsZero(w[s][m].im)) {
          for (int t = 0; t < rows; ++t) {
            const Complex held = w[t][i];
            w[t][i] = w[t][m];
            w[t][m] = held;
          }
          const bool held = finite[i];
          finite[i] = finite[m];
          finite[m] = held;
          break;
        }
      }
    }

    // Column j takes its factor from row s before it changes, and no column
    // j > i feeds another, so the update is w[t][j] -= f[j] * w[t][i] for
    // every t and j > i, done row by row.
    bool fFinite = true;
    int first = n, last = i;
    for (int j = i + 1; j < n; ++j) {
      factors[j] = w[s][j];
      fFinite = fFinite && IsFinite(factors[j]);
      if (!IsExactZero(factors[j])) {
        if (first == n) first = j;
        last = j;
      }
    }
    store.scratchFactor = w[s][n - 1];
    const bool anyFactor = first <= last;
    if (!anyFactor && finite[i]) continue;  // every product is a zero
    const bool spanSafe =
        anyFactor && kernels::Survey(factors + first, last - first + 1).safe;

    int touchedFrom = n;
    for (int t = 0; t < rows; ++t) {
      const Complex x = w[t][i];
      if (IsFinite(x)) {
        if (!anyFactor || (fFinite && IsExactZero(x))) continue;
        kernels::SubtractTimesScalar(w[t].data() + first, factors + first, x,
                                     last - first + 1, spanSafe);
        touchedFrom = std::min(touchedFrom, first);
      } else {
        kernels::SubtractTimesScalar(w[t].data() + i + 1, factors + i + 1, x,
                                     n - 1 - i, false);
        touchedFrom = i + 1;
      }
    }
    for (int j = touchedFrom; j < n; ++j) finite[j] = false;
  }
}

// Stage 4: x = Q * y, y the constants of the reduced rows; the columns of Q
// from `rank` on are the directions of the free parameters.
void WriteSolution(EquationStore& store, int n, int rank) {
  Complex constants[kStoreSize];
  for (int j = 0; j < rank; ++j) constants[j] = store.matrixA[j][n];
  kernels::AccumulateProductRows(&store.solution[0][0], kStoreSize, &store.workMatrix[0][0],
                                 kStoreSize, n, constants, rank);
  for (int i = 0; i < n; ++i) {
    for (int j = rank; j < n; ++j) store.solution[i][j - rank + 1] = store.workMatrix[i][j];
  }
}

// Stage 5: A and W back to their resting state for the next solve.
void ResetWorkspace(EquationStore& store, int n, int rank) {
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= n; ++j) store.matrixA[i][j].set(0.0, 0.0);
  }
  for (int t = 0; t < n + rank; ++t) {
    for (int j = 0; j < n; ++j) store.workMatrix[t][j].set(t == j ? 1.0 : 0.0, 0.0);
  }
}

}  // namespace

void SolveSystem(EquationStore& store, int n) {
  if (n < 1 || n > kMaxUnknowns) return;  // outside the store's system size

  ReduceRows(store, n);
  store.augmentedRank = LeadingRank(store, n, n);
  store.coefficientRank = LeadingRank(store, n, n - 1);
  if (store.augmentedRank > store.coefficientRank) return;  // no solution

  const int rank = store.augmentedRank;
  ReduceColumns(store, n, rank);
  WriteSolution(store, n, rank);
  ResetWorkspace(store, n, rank);
}
