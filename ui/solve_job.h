#pragma once

// Solve's reduction, run on a worker thread over a copy of the system: the
// entered block goes into a store of the job's own, which is reduced
// exactly and given its solution lines there; back on the window's thread
// the results are taken into the dialog's store.

#include <memory>

#include "core/equation_store.h"
#include "exact/exact_solution.h"
#include "exact/work_control.h"

struct SolveJob {
  int n = 0;
  std::unique_ptr<EquationStore> store;
  // The proven answer; none when the work was cancelled or an entry is no
  // finite number.
  std::shared_ptr<const ExactSolution> exact;
};

// On the window's thread: a job over rows 0 .. n-1, columns 0 .. n of the
// entered arrays and their exact values, 1 <= n <= 100.
std::shared_ptr<SolveJob> PrepareSolve(const EquationStore& store, int n);

// On the worker: the exact reduction and, after an answer, the solution
// lines; the thread's exact-arithmetic memory goes back when it ends.
void RunSolve(SolveJob& job, const WorkControl& work);

// On the window's thread, after an answer: solvedN, the solver's input and
// results and the solution lines, as Solve leaves them in `store`.
void TakeSolveResults(const SolveJob& job, EquationStore& store);
