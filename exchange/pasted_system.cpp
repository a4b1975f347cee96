/*
 * Copies the packed cells into the store's separate real and imaginary arrays.
 */
#include "exchange/pasted_system.h"

void StoreSystem(const PastedSystem& system, EquationStore& store) {
  const int n = system.n;
  for (int i = 0; i < kStoreSize; ++i) {
    for (int j = 0; j < kStoreSize; ++j) {
      // For n = 2 these are rows 0..1 and columns 0..2, the constant last.
      const bool inside = i < n && j <= n;
      const Complex value = inside ? system.At(i + 1, j + 1) : Complex{};
      store.enteredRe[i][j] = value.re;
      store.enteredIm[i][j] = value.im;
    }
  }
  store.enteredExact = system.exact;
}
