#pragma once

// Drives the real main dialog for the window benchmarks: a store with every
// cell of the n = 100 system non-zero, key presses sent as the keyboard
// sends them, and the dialog opened with n = 100 committed.

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "core/equation_store.h"
#include "ui/resources/resource_ids.h"
#include "ui/solver_dialog.h"

namespace {

constexpr int kN = 100;

// Parts in [-9.99, 9.99] with two decimals, never zero.
double NonZeroPart(std::uint64_t& seed) {
  seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
  const int hundredths = static_cast<int>((seed >> 33) % 1998) - 999;
  return (hundredths >= 0 ? hundredths + 1 : hundredths) / 100.0;
}

void FillStore(EquationStore& store) {
  std::uint64_t seed = 12345;
  for (int i = 0; i < kN; ++i) {
    for (int j = 0; j <= kN; ++j) {
      store.enteredRe[i][j] = NonZeroPart(seed);
      store.enteredIm[i][j] = NonZeroPart(seed);
    }
  }
}

void SendKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = QString()) {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr) return;
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

// Replaces the focused box's text as typed: Ctrl+A, then one key per character.
void Type(const std::string& text) {
  SendKey(Qt::Key_A, Qt::ControlModifier);
  for (char c : text) SendKey(c, Qt::NoModifier, QString(QChar(c)));
}

// The dialog on a store with every cell of the n = 100 system non-zero,
// n committed, the focus in the real-part box of (1, 1).
struct OpenDialog {
  OpenDialog() : store(std::make_unique<EquationStore>()) {
    FillStore(*store);
    dialog = std::make_unique<SolverDialog>(*store);
    dialog->Create();
    QWidget* window = dialog->Window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    for (int i = 0; i < 100 && !window->isActiveWindow(); ++i) QApplication::processEvents();
    Type("100");
    SendKey(Qt::Key_Tab);
  }
  ~OpenDialog() {
    dialog.reset();
    QApplication::processEvents();
  }
  bool Ready() const { return dialog->m_n == kN && store->currentTerm == 1 && FocusIn(IDC_REAL); }
  // Enter, and the answer back from Solve's worker in the solution box.
  void Solve() const {
    SendKey(Qt::Key_Return);
    while (dialog->TaskRunning()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  bool FocusIn(int control) const {
    return QApplication::focusWidget() == dialog->ControlWidget(control);
  }

  std::unique_ptr<EquationStore> store;
  std::unique_ptr<SolverDialog> dialog;
};

}  // namespace
