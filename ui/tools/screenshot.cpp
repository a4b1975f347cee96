// Renders the main window with a small system typed in with the keys and
// solved, and saves it as a PNG: qrv-screenshot <output.png>. Runs on any Qt
// platform; `make screenshot` uses the offscreen one.

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "core/equation_store.h"
#include "ui/resources/resource_ids.h"
#include "ui/solver_dialog.h"

namespace {

// Replaces the whole text of the focused box with `text`, as typed.
void Type(QWidget* box, const char* text) {
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, QString::fromUtf8(text));
}

void Press(SolverDialog& dialog, Qt::Key key) {
  QWidget* target = QApplication::focusWidget();
  QTest::keyClick(target ? target : dialog.Window(), key);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qrv-screenshot <output.png>\n");
    return 2;
  }
  QApplication app(argc, argv);
  auto store = std::make_unique<EquationStore>();
  SolverDialog dialog(*store);
  dialog.Create();
  QWidget* window = dialog.Window();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) {
    std::fprintf(stderr, "qrv-screenshot: the window did not become active\n");
  }

  QWidget* nBox = dialog.ControlWidget(IDC_N);
  QWidget* real = dialog.ControlWidget(IDC_REAL);
  QWidget* imag = dialog.ControlWidget(IDC_IMAG);

  // x[1] + (1+i)x[2] = 4+2i and ix[1] + 2x[2] = 3-i, whose solution is
  // x[1] = 1+i, x[2] = 2-i. Equation 1 left to right, equation 2 right to left.
  Type(nBox, "2");
  Press(dialog, Qt::Key_Right);
  Type(real, "1");
  Press(dialog, Qt::Key_Right);
  Press(dialog, Qt::Key_Right);
  Type(real, "1");
  Press(dialog, Qt::Key_Right);
  Type(imag, "1");
  Press(dialog, Qt::Key_Right);
  Type(real, "4");
  Press(dialog, Qt::Key_Right);
  Type(imag, "2");
  Press(dialog, Qt::Key_Down);
  Type(imag, "-1");
  Press(dialog, Qt::Key_Left);
  Type(real, "3");
  Press(dialog, Qt::Key_Left);
  Press(dialog, Qt::Key_Left);
  Type(real, "2");
  Press(dialog, Qt::Key_Left);
  Type(imag, "1");
  Press(dialog, Qt::Key_Left);
  // A click on Solve commits the box first, then solves.
  QTest::mouseClick(dialog.ControlWidget(IDC_SOLVE), Qt::LeftButton);
  // The reduction runs on a worker; its answer reaches the box through the
  // event loop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (dialog.TaskRunning() && std::chrono::steady_clock::now() < deadline) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  QApplication::processEvents();

  if (!window->grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "qrv-screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  dialog.EndDialog(kIdCancel);
  return 0;
}
