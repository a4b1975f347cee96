/*
 * Carries a solve through three steps: copy the entered system into a job, reduce it there, and
 * copy the results back. The worker touches only the job's store, so the dialog's store can be
 * edited meanwhile and stays unchanged if the work yields no answer.
 */
#include "ui/solve_job.h"

#include "exact/exact_reduction.h"
#include "exact/thread_memory.h"
#include "solver/solution_text.h"

std::shared_ptr<SolveJob> PrepareSolve(const EquationStore& store, int n) {
  auto job = std::make_shared<SolveJob>();
  job->n = n;
  job->store = std::make_unique<EquationStore>();
  job->store->solvedN = n;
  // Column n is the right-hand side, hence j <= n: for n = 2 each row copies three cells.
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= n; ++j) {
      job->store->matrixA[i][j].set(store.enteredRe[i][j], store.enteredIm[i][j]);
    }
  }
  // The exact values of fractions and long decimals, which the reduction reads.
  job->store->enteredExact = store.enteredExact;
  return job;
}

void RunSolve(SolveJob& job, const WorkControl& work) {
  ReleaseExactThreadMemoryAtExit();
  std::optional<ExactSolution> exact = SolveSystemExactly(*job.store, job.n, work);
  if (exact) {
    BuildSolutionLines(*job.store, job.n);
    // Set last, after the solution lines exist, because the dialog takes a non-null answer as
    // leave to copy the results.
    job.exact = std::make_shared<const ExactSolution>(std::move(*exact));
  }
}

// Copies only the n rows in use; solution lines beyond them keep their earlier contents.
void TakeSolveResults(const SolveJob& job, EquationStore& store) {
  const EquationStore& solved = *job.store;
  const int n = job.n;
  store.solvedN = n;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= n; ++j) {
      store.matrixA[i][j] = solved.matrixA[i][j];
      store.solution[i][j] = solved.solution[i][j];
    }
    store.solutionLines[i] = solved.solutionLines[i];
  }
  store.augmentedRank = solved.augmentedRank;
  store.coefficientRank = solved.coefficientRank;
}
