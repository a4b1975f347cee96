#pragma once

// A main dialog opened offscreen on a fresh store, with every message box
// recorded and every modal run ended at once, and helpers that drive it the
// way the keyboard and the mouse do.

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QWidget>

#include <memory>
#include <string>

#include "core/equation_store.h"
#include "core/number_text.h"
#include "listing/equation_listing.h"
#include "tests/window/support/window_testing.h"
#include "ui/resources/resource_ids.h"
#include "ui/solver_dialog.h"

class SolverDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = std::make_unique<EquationStore>();
    Prefill();
    dialog = std::make_unique<SolverDialog>(*store);
    ASSERT_TRUE(window_testing::Open(*dialog));
    ASSERT_EQ(Focus(), IDC_N);
  }

  void TearDown() override {
    dialog.reset();
    window_testing::ProcessEvents();
  }

  // Entries placed in the store before the dialog opens; none by default.
  virtual void Prefill() {}

  // --- Driving ---------------------------------------------------------------
  void Press(Key key, unsigned modifiers = window_testing::kNoModifier) {
    window_testing::PressKey(*dialog, key, modifiers);
  }
  void Hold(Key key, int count) { window_testing::HoldKey(*dialog, key, count); }
  // Selects the whole text of the focused box with Ctrl+A and types over it.
  void TypeOver(const std::string& text) {
    window_testing::PressKeyCode(*dialog, 'A', window_testing::kControl);
    window_testing::TypeText(*dialog, text);
  }
  void Click(int control) { window_testing::Click(*dialog, control); }
  // Types n into the n box and leaves it with Tab: n is committed, the
  // cursor is on (1, 1) and the focus in the real-part box. (Right would
  // first commit the part boxes at the cursor; when the dialog has just
  // opened they show "0" whatever a prefilled store holds.)
  void CommitN(const std::string& n) {
    if (Focus() != IDC_N) Press(Key::Left, window_testing::kShift);
    TypeOver(n);
    Press(Key::Tab);
  }
  // Commits text as an input method does (full-width forms and all).
  void TypeWithInputMethod(const std::string& text);

  // --- Reading -----------------------------------------------------------------
  int Focus() const { return window_testing::FocusedControl(*dialog); }
  std::string Text(int control) const;
  std::string Selected(int control) const { return window_testing::SelectedText(*dialog, control); }
  bool WhollySelected(int control) const {
    return !Text(control).empty() && Selected(control) == Text(control);
  }
  int Equation() const { return store->currentEquation; }
  int Term() const { return store->currentTerm; }
  double Re(int e, int t) const { return store->enteredRe[e - 1][t - 1]; }
  double Im(int e, int t) const { return store->enteredIm[e - 1][t - 1]; }
  std::size_t MessageCount() const { return messages.messages.size(); }
  std::string LastMessage() const {
    return messages.messages.empty() ? std::string() : messages.messages.back().text;
  }
  // The listing of the store as it stands, for n.
  std::string ExpectedListing(int n) { return ComposeEquationListing(*store, n); }

  // Recorders first: they outlive the dialog.
  window_testing::MessageBoxRecorder messages;
  window_testing::ModalRunRecorder modalRuns;
  std::unique_ptr<EquationStore> store;
  std::unique_ptr<SolverDialog> dialog;
};

inline void SolverDialogTest::TypeWithInputMethod(const std::string& text) {
  window_testing::PressKeyCode(*dialog, 'A', window_testing::kControl);
  QInputMethodEvent event;
  event.setCommitString(QString::fromStdString(text));
  QApplication::sendEvent(QApplication::focusWidget(), &event);
}

inline std::string SolverDialogTest::Text(int control) const {
  switch (control) {
    case IDC_LISTING:
      return dialog->m_listingEdit.GetWindowText();
    case IDC_SOLUTION:
      return dialog->m_solutionEdit.GetWindowText();
    default:
      return window_testing::ControlText(*dialog, control);
  }
}

// Writes every entry of the n x (n + 1) block: re = 10e + t, im = -(10e + t),
// so each cell is told apart by its texts.
inline void FillDistinct(EquationStore& store, int n) {
  for (int e = 1; e <= n; ++e) {
    for (int t = 1; t <= n + 1; ++t) {
      store.enteredRe[e - 1][t - 1] = 10.0 * e + t;
      store.enteredIm[e - 1][t - 1] = -(10.0 * e + t);
    }
  }
}
