// The main dialog driven offscreen with n = 100 and all 10,100 cells
// non-zero: one Right-arrow step in the imaginary-part box and one Solve,
// each beside its floor measured in the same run. The floor of the step is
// composing the changed equation's line and the listing box taking it in
// place of the old one; the floor of Solve is composing the whole listing,
// the exact reduction, the solution text and both boxes accepting their texts.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/dialog_driver.h"
#include "bench/ratio_reporter.h"
#include "core/equation_store.h"
#include "exact/exact_reduction.h"
#include "exchange/system_reader.h"
#include "exchange/system_writer.h"
#include "listing/equation_listing.h"
#include "solver/elimination.h"
#include "solver/solution_text.h"
#include "ui/resources/resource_ids.h"
#include "ui/solver_dialog.h"
#include "ui/window/clipboard.h"

namespace {

// A value for edit number `iteration`: never the one that an earlier edit
// left in the same cell, so every edit changes the listing.
double EditValue(int iteration) { return 0.5 + iteration % 100000; }
std::string EditText(int iteration) { return std::to_string(iteration % 100000) + ".5"; }

// Right in the imaginary-part box after a new value was typed there: the
// commit, the listing rebuild, the box updates and the cursor move.
void BM_RightStepInImagBox(benchmark::State& state) {
  OpenDialog open;
  if (!open.Ready()) {
    state.SkipWithError("the dialog did not reach n = 100");
    return;
  }
  int iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (open.store->currentTerm >= kN + 1) {
      SendKey(Qt::Key_Left, Qt::ShiftModifier);  // back to n, then to (1, 1)
      SendKey(Qt::Key_Tab);
    }
    SendKey(Qt::Key_Right);  // real-part box -> imaginary-part box
    Type(EditText(iteration++));
    state.ResumeTiming();
    SendKey(Qt::Key_Right);
  }
  if (!open.FocusIn(IDC_REAL)) state.SkipWithError("the step did not reach the real-part box");
}
BENCHMARK(BM_RightStepInImagBox)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Its floor: the line of the equation with one cell changed, and the
// listing box taking it in place of the old line.
void BM_RightStepFloor(benchmark::State& state) {
  OpenDialog open;
  if (!open.Ready()) {
    state.SkipWithError("the dialog did not reach n = 100");
    return;
  }
  int iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    open.store->enteredIm[0][iteration % kN] = EditValue(iteration);
    ++iteration;
    state.ResumeTiming();
    open.dialog->m_listingEdit.ReplaceLine(0, ComposeEquationLine(*open.store, kN, 1));
  }
}
BENCHMARK(BM_RightStepFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Enter in a part box: Solve on the stored system (the listing in the box
// is already that of the store).
void BM_Solve(benchmark::State& state) {
  OpenDialog open;
  if (!open.Ready()) {
    state.SkipWithError("the dialog did not reach n = 100");
    return;
  }
  for (auto _ : state) open.Solve();
  if (open.dialog->m_solutionEdit.GetWindowText().rfind("x[1] =", 0) != 0)
    state.SkipWithError("no solution shown");
}
BENCHMARK(BM_Solve)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Solve after a cell changed behind the listing: Solve rebuilds it too.
void BM_SolveWithListingRebuild(benchmark::State& state) {
  OpenDialog open;
  if (!open.Ready()) {
    state.SkipWithError("the dialog did not reach n = 100");
    return;
  }
  int iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    open.store->enteredRe[1][iteration % kN] = EditValue(iteration);
    ++iteration;
    state.ResumeTiming();
    open.Solve();
  }
}
BENCHMARK(BM_SolveWithListingRebuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Its floor: the same work called directly, with both boxes accepting the
// texts.
void BM_SolveFloor(benchmark::State& state) {
  OpenDialog open;
  if (!open.Ready()) {
    state.SkipWithError("the dialog did not reach n = 100");
    return;
  }
  EquationStore& store = *open.store;
  int iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    store.enteredRe[1][iteration % kN] = EditValue(iteration);
    ++iteration;
    state.ResumeTiming();
    store.solvedN = kN;
    for (int i = 0; i < kN; ++i)
      for (int j = 0; j <= kN; ++j) store.matrixA[i][j].set(store.enteredRe[i][j], store.enteredIm[i][j]);
    open.dialog->m_listingEdit.SetWindowText(ComposeEquationListing(store, kN));
    SolveSystemExactly(store, kN);
    BuildSolutionLines(store, kN);
    open.dialog->m_solutionEdit.SetWindowText(JoinSolutionLines(store, kN));
  }
}
BENCHMARK(BM_SolveFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Two dense systems written at full precision (about 500 kB each), taken
// in turn so that every paste changes the listing.
struct PastedTexts {
  PastedTexts() {
    auto store = std::make_unique<EquationStore>();
    std::uint64_t seed = 99;
    for (std::string& text : texts) {
      for (int i = 0; i < kN; ++i) {
        for (int j = 0; j <= kN; ++j) {
          store->enteredRe[i][j] = NonZeroPart(seed) / 7.0;
          store->enteredIm[i][j] = NonZeroPart(seed) / 7.0;
        }
      }
      text = WriteSystemGrid(*store, kN);
    }
  }
  std::string texts[2];
};

// Ctrl+V in the equation box: the clipboard read, the text read, stored,
// listed, and every box the paste rewrites.
void BM_PasteByCtrlV(benchmark::State& state) {
  OpenDialog open;
  if (!open.Ready()) {
    state.SkipWithError("the dialog did not reach n = 100");
    return;
  }
  const PastedTexts pasted;
  open.dialog->ControlWidget(IDC_LISTING)->setFocus();
  int iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SetClipboardText(pasted.texts[iteration++ % 2]);
    state.ResumeTiming();
    SendKey(Qt::Key_V, Qt::ControlModifier);
  }
  if (open.dialog->m_n != kN || open.store->enteredRe[0][0] == 0.0) state.SkipWithError("no paste");
}
BENCHMARK(BM_PasteByCtrlV)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Its floor: the text read and stored, the listing composed and accepted by
// the listing box.
void BM_PasteFloor(benchmark::State& state) {
  OpenDialog open;
  if (!open.Ready()) {
    state.SkipWithError("the dialog did not reach n = 100");
    return;
  }
  const PastedTexts pasted;
  int iteration = 0;
  for (auto _ : state) {
    const SystemReading reading = ReadSystemText(pasted.texts[iteration++ % 2]);
    StoreSystem(reading.system, *open.store);
    open.dialog->m_listingEdit.SetWindowText(ComposeEquationListing(*open.store, kN));
  }
}
BENCHMARK(BM_PasteFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("BM_RightStepInImagBox", "BM_RightStepFloor",
                      "Right step / its floor (offscreen, no painting)");
  reporter.PrintRatio("BM_SolveWithListingRebuild", "BM_SolveFloor",
                      "Solve after a change / its floor (offscreen, no painting)");
  reporter.PrintRatio("BM_Solve", "BM_SolveFloor", "Solve, listing current / its floor (offscreen)");
  reporter.PrintRatio("BM_PasteByCtrlV", "BM_PasteFloor", "Ctrl+V paste / its floor (offscreen, no painting)");
  benchmark::Shutdown();
  return 0;
}
