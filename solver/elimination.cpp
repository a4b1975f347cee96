#include "solver/elimination.h"

void SolveSystem(EquationStore& store, int n) {
  (void)store;
  (void)n;
}
