/*
 * Reduces matrixA by rows to find both ranks, then turns the reduced rows into a general solution
 * by column operations in workMatrix. The first n work rows record those operations, and the rows
 * below them hold the reduced equations. Contradictory systems return after the ranks, with
 * solution and workMatrix untouched.
 */
#include "reference_solver.h"

#include <cmath>

namespace {

// A NaN part counts as zero, so an entry made only of NaN never becomes a pivot.
bool PartIsZero(double x) { return x == 0.0 || std::isnan(x); }
bool PartIsOne(double x) { return x == 1.0 || std::isnan(x); }
bool IsZero(const Complex& z) { return PartIsZero(z.re) && PartIsZero(z.im); }

void AddRow(EquationStore& s, int target, int source, int n) {
  for (int j = 0; j <= n; ++j) s.matrixA[target][j] = s.matrixA[target][j] + s.matrixA[source][j];
}

}  // namespace

void ReferenceSolveSystem(EquationStore& s, int n) {
  auto& A = s.matrixA;
  auto& W = s.workMatrix;
  auto& S = s.solution;

  int col = 0;
  for (int r = 0; r < n; ++r) {
    if (col > n) break;
    for (int k = r + 1; k < n; ++k) {
      if (!IsZero(A[r][col])) break;
      AddRow(s, r, k, n);
    }
    int q = n;
    for (int c = col; c < n; ++c) {
      if (!IsZero(A[r][c])) {
        q = c;
        break;
      }
    }
    int c = -1;
    for (int cc = col; cc <= n && c < 0; ++cc) {
      for (int k = r + 1; k < n; ++k) {
        if (!IsZero(A[k][cc])) {
          c = cc;
          break;
        }
      }
    }
    // Row r is zero in column c here, so adding a row that is non-zero there cannot cancel. Column
    // n may become the pivot, which marks a contradiction.
    if (c >= 0 && (c < q || IsZero(A[r][q]))) {
      for (int k = r + 1; k < n; ++k) {
        if (!IsZero(A[k][c])) {
          AddRow(s, r, k, n);
          break;
        }
      }
      q = c;
    }
    s.scratchFactor = A[r][q];
    // The copy is needed because the loop overwrites A[r][q] itself.
    const Complex p = s.scratchFactor;
    if (IsZero(p)) break;
    for (int m = 0; m <= n; ++m) A[r][m] = A[r][m] / p;
    for (int k = 0; k < n; ++k) {
      if (k == r) continue;
      s.scratchFactor = A[k][q];
      const Complex f = s.scratchFactor;
      for (int j = q; j <= n; ++j) A[k][j] = A[k][j] - f * A[r][j];
    }
    col = q + 1;
  }

  auto rank = [&](int end) {
    for (int r = 0; r < n; ++r) {
      bool found = false;
      for (int cc = r; cc <= end; ++cc) found = found || !IsZero(A[r][cc]);
      if (!found) return r;
    }
    return n;
  };
  s.augmentedRank = rank(n);
  s.coefficientRank = rank(n - 1);
  if (s.augmentedRank > s.coefficientRank) return;
  const int rA = s.augmentedRank;

  // Only the diagonal is set; the other entries must already be zero, as the final reset leaves
  // them.
  for (int i = 0; i < n; ++i) W[i][i].set(1.0, 0.0);
  for (int i = 0; i < rA; ++i) {
    for (int j = 0; j < n; ++j) W[n + i][j] = A[i][j];
  }
  for (int i = 0; i < rA; ++i) {
    if (!(i < n - 1)) continue;
    const int row = n + i;
    // The swap moves the row's leading 1 to column i, together with its unknown.
    if (IsZero(W[row][i])) {
      for (int m = i + 1; m < n; ++m) {
        if (PartIsOne(W[row][m].re) && PartIsZero(W[row][m].im)) {
          Complex column[kWorkRows];
          for (int t = 0; t < n + rA; ++t) column[t] = W[t][i];
          for (int t = 0; t < n + rA; ++t) W[t][i] = W[t][m];
          for (int t = 0; t < n + rA; ++t) W[t][m] = column[t];
          break;
        }
      }
    }
    for (int j = i + 1; j < n; ++j) {
      s.scratchFactor = W[row][j];
      const Complex f = s.scratchFactor;
      for (int t = 0; t < n + rA; ++t) W[t][j] = W[t][j] - f * W[t][i];
    }
  }

  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (j < rA) {
        // This adds to what is stored, so column 0 must be zero on entry.
        S[i][0] = S[i][0] + W[i][j] * A[j][n];
      } else {
        S[i][j - rA + 1] = W[i][j];
      }
    }
  }

  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= n; ++j) A[i][j].set(0.0, 0.0);
  }
  for (int t = 0; t < n + rA; ++t) {
    for (int j = 0; j < n; ++j) W[t][j].set(t == j ? 1.0 : 0.0, 0.0);
  }
}
