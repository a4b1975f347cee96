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
//
// Besides, the row reduction applies runs of steps to each row in one pass
// (see PendingSteps); every element still goes through the same operations
// in the same order.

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

// One elimination step: row `row`, normalised so that its entry in column q
// is 1, is subtracted from every other row in columns q .. n. Past `last`
// the row holds exact zeros.
struct Step {
  int row;
  int q;
  int last;
  kernels::RowRange range;  // of columns q .. last
  const Complex* pivot;     // the row's values at the time of its step
};

Step Normalise(EquationStore& store, int r, int q, int n) {
  auto& row = store.matrixA[r];
  store.scratchFactor = row[q];
  const Complex p = store.scratchFactor;
  kernels::DivideRow(row.data(), p, n + 1);  // row[q] becomes exactly 1 + 0i
  int last = n;
  while (last > q && IsExactZero(row[last])) --last;
  return {r, q, last, kernels::Survey(row.data() + q, last - q + 1), row.data()};
}

// Columns past `last` only ever get a zero subtracted when the factor is
// finite, and a zero factor changes nothing when the pivot row is finite.
void ApplyStep(EquationStore& store, const Step& step, int k, int n) {
  auto& a = store.matrixA;
  const Complex f = a[k][step.q];
  store.scratchFactor = f;
  const bool fFinite = IsFinite(f);
  if (fFinite && IsExactZero(f) && step.range.finite) return;
  const int end = fFinite ? step.last : n;
  kernels::SubtractScaled(a[k].data() + step.q, step.pivot + step.q, f, end - step.q + 1,
                          step.range.safe);
}

// The step applied to every row but its own. Rows whose update is plain
// double arithmetic go to one batched call; the order in which different
// rows are updated does not matter.
void ApplyStepToAll(EquationStore& store, const Step& step, int n) {
  auto& a = store.matrixA;
  Complex* batch[kStoreSize];
  Complex factors[kStoreSize];
  int batched = 0;
  for (int k = 0; k < n; ++k) {
    if (k == step.row) continue;
    const Complex f = a[k][step.q];
    if (step.range.safe && kernels::IsSafe(f)) {
      if (IsExactZero(f)) continue;
      batch[batched] = a[k].data() + step.q;
      factors[batched++] = f;
      continue;
    }
    ApplyStep(store, step, k, n);
  }
  kernels::SubtractScaledRowsSafe(batch, factors, batched, step.pivot + step.q,
                                  step.last - step.q + 1);
}

// Steps that have been applied to one another's pivot rows but not yet to
// the other rows. Each keeps a copy of its pivot row as it was at its step,
// since the later steps go on to change the row itself.
struct PendingSteps {
  Step steps[kernels::kMaxFusedSteps];
  int count = 0;
  Complex pivots[kernels::kMaxFusedSteps][kStoreSize];

  void Add(Step step, int n) {
    Complex* copy = pivots[count];
    for (int j = step.q; j <= n; ++j) copy[j] = step.pivot[j];
    step.pivot = copy;
    steps[count++] = step;
  }
};

// Applies the pending steps to every row but their pivot rows and `except`.
// One pass over a row gives the same element operations in the same order
// as the steps one after the other: the factor of each step is the row's
// entry in its pivot column after the earlier steps, worked out first.
void ApplyPending(EquationStore& store, PendingSteps& pending, int except, int n) {
  auto& a = store.matrixA;
  const int count = pending.count;
  pending.count = 0;
  if (count == 0) return;
  const Step* steps = pending.steps;

  bool pivotsSafe = true;
  int end = 0;
  bool skip[kStoreSize] = {};
  const Complex* pivots[kernels::kMaxFusedSteps];
  int columns[kernels::kMaxFusedSteps];
  for (int s = 0; s < count; ++s) {
    pivotsSafe = pivotsSafe && steps[s].range.safe;
    end = std::max(end, steps[s].last);
    skip[steps[s].row] = true;
    pivots[s] = steps[s].pivot;
    columns[s] = steps[s].q;
  }
  if (except >= 0) skip[except] = true;

  Complex* batch[kStoreSize];
  Complex batchFactors[kStoreSize * kernels::kMaxFusedSteps];
  int batched = 0;
  for (int k = 0; k < n; ++k) {
    if (skip[k]) continue;
    // The factor of step s: the entry in column q_s after steps 0 .. s-1,
    // in plain doubles, which is what the operators give while every
    // operand is safe; any unsafe one sends the row to the step-by-step path.
    Complex* factors = batchFactors + batched * count;
    bool safe = pivotsSafe;
    bool anyZero = false, allZero = true;
    for (int s = 0; s < count; ++s) {
      double xr = a[k][columns[s]].re;
      double xi = a[k][columns[s]].im;
      for (int e = 0; e < s; ++e) {
        const Complex& v = pivots[e][columns[s]];
        const double pr = factors[e].re * v.re - factors[e].im * v.im;
        const double pi = factors[e].re * v.im + factors[e].im * v.re;
        xr = xr - pr;
        xi = xi - pi;
      }
      factors[s].set(xr, xi);
      safe = safe & kernels::PartIsSafe(xr) & kernels::PartIsSafe(xi);
      const bool zero = xr == 0.0 && xi == 0.0;
      anyZero = anyZero || zero;
      allZero = allZero && zero;
    }
    if (!safe) {
      for (int s = 0; s < count; ++s) ApplyStep(store, steps[s], k, n);
      continue;
    }
    if (allZero) continue;  // safe values are finite: nothing but zeros to subtract
    if (!anyZero) {
      batch[batched++] = a[k].data();
      continue;
    }
    // Steps with a zero factor drop out.
    const Complex* keptPivots[kernels::kMaxFusedSteps];
    Complex kept[kernels::kMaxFusedSteps];
    int keptColumns[kernels::kMaxFusedSteps];
    int m = 0;
    for (int s = 0; s < count; ++s) {
      if (IsExactZero(factors[s])) continue;
      keptPivots[m] = pivots[s];
      kept[m] = factors[s];
      keptColumns[m++] = columns[s];
    }
    kernels::SubtractStepsSafe(a[k].data(), keptPivots, kept, keptColumns, m, end);
  }
  kernels::SubtractStepsRowsSafe(batch, batchFactors, batched, pivots, columns, count, end);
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
//
// While each new row has a non-zero entry in column col, its pivot is that
// entry and no row below is looked at; such steps are collected and applied
// to the other rows a few at a time. A row that needs the fill brings every
// row up to date first.
void ReduceRows(EquationStore& store, int n) {
  auto& a = store.matrixA;
  PendingSteps pending;
  int col = 0;
  for (int r = 0; r < n; ++r) {
    if (col > n) break;  // the previous pivot was the constant column

    for (int s = 0; s < pending.count; ++s) ApplyStep(store, pending.steps[s], r, n);
    if (!IsZero(a[r][col])) {
      const Step step = Normalise(store, r, col, n);
      for (int s = 0; s < pending.count; ++s) ApplyStep(store, step, pending.steps[s].row, n);
      pending.Add(step, n);
      if (pending.count == kernels::kMaxFusedSteps) ApplyPending(store, pending, -1, n);
      col = step.q + 1;
      continue;
    }
    ApplyPending(store, pending, r, n);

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

    if (IsZero(a[r][q])) {
      store.scratchFactor = a[r][q];
      break;
    }
    const Step step = Normalise(store, r, q, n);
    ApplyStepToAll(store, step, n);
    col = q + 1;
  }
  ApplyPending(store, pending, -1, n);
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
  // Each row by its own pointer: the rows are separate arrays, not one run.
  Complex* sums[kStoreSize] = {};
  const Complex* rows[kStoreSize] = {};
  for (int i = 0; i < n; ++i) {
    sums[i] = &store.solution[i][0];
    rows[i] = store.workMatrix[i].data();
  }
  kernels::AccumulateProductRows(sums, rows, n, constants, rank);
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
