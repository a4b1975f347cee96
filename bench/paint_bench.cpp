// The main dialog on a real X server (the xcb platform, e.g. on Xvfb), where
// every step is painted: n = 100, all 10,100 cells non-zero, one Right step
// in the imaginary-part box after a new value was typed there, beside the
// same step with nothing typed. Each step is timed until its painting has
// reached the X server. The offscreen platform never paints, so this one
// runs only on xcb.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#include <cstdio>
#include <string>

#include "bench/dialog_driver.h"
#include "bench/ratio_reporter.h"

namespace {

// Runs the pending repaints and waits until the X server has them.
void Paint() { QGuiApplication::sync(); }

// The dialog open and shown on the server, its first painting done.
bool Shown(OpenDialog& open) {
  QWindow* window = open.dialog->Window()->windowHandle();
  for (int i = 0; i < 1000 && (window == nullptr || !window->isExposed()); ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    window = open.dialog->Window()->windowHandle();
  }
  Paint();
  return window != nullptr && window->isExposed() && open.Ready();
}

std::string EditText(int iteration) { return std::to_string(iteration % 100000) + ".5"; }

// From the real-part box of some term to its imaginary-part box, back to
// (1, 1) first when the walk has reached the constant; painted, untimed.
void ToTheImaginaryPart(OpenDialog& open) {
  if (open.store->currentTerm >= kN + 1) {
    SendKey(Qt::Key_Left, Qt::ShiftModifier);
    SendKey(Qt::Key_Tab);
  }
  SendKey(Qt::Key_Right);
}

void RightStep(benchmark::State& state, bool edit) {
  OpenDialog open;
  if (!Shown(open)) {
    state.SkipWithError("the dialog was not shown with n = 100 (no X server?)");
    return;
  }
  int iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ToTheImaginaryPart(open);
    if (edit) Type(EditText(iteration++));
    Paint();
    state.ResumeTiming();
    SendKey(Qt::Key_Right);
    Paint();
  }
  if (!open.FocusIn(IDC_REAL)) state.SkipWithError("the step did not reach the real-part box");
}

// The commit of a new value, the listing's changed line, the boxes, the
// cursor move, and their painting.
void BM_PaintedRightStepAfterEdit(benchmark::State& state) { RightStep(state, true); }
BENCHMARK(BM_PaintedRightStepAfterEdit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same step with nothing typed: the listing stays as it is.
void BM_PaintedRightStepUnchanged(benchmark::State& state) { RightStep(state, false); }
BENCHMARK(BM_PaintedRightStepUnchanged)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM") != "xcb") {
    std::printf("bench_paint paints on an X server: run it with QT_QPA_PLATFORM=xcb and a "
                "DISPLAY (make bench starts Xvfb when there is none)\n");
    return 0;
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("BM_PaintedRightStepAfterEdit", "BM_PaintedRightStepUnchanged",
                      "Right step after an edit / unchanged (painted, xcb)");
  benchmark::Shutdown();
  return 0;
}
