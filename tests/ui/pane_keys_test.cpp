// The keyboard's way to the listing and the solution: F6 and Shift+F6, and
// what the keys do inside the two multi-line boxes.

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <string>

#include "tests/ui/solver_dialog_fixture.h"

using window_testing::kControl;
using window_testing::kNoModifier;
using window_testing::kShift;

namespace {

class PaneKeysTest : public SolverDialogTest {
 protected:
  // n = 30, solved: both multi-line boxes hold more lines than they show.
  void SetUp() override {
    SolverDialogTest::SetUp();
    CommitN("30");
    Click(IDC_SOLVE);
    ASSERT_EQ(Focus(), IDC_SOLVE);
    ASSERT_EQ(Text(IDC_LISTING), ExpectedListing(30));
  }
  QPlainTextEdit* Box(int control) {
    return qobject_cast<QPlainTextEdit*>(dialog->ControlWidget(control));
  }
  // Whole text selected, in a single-line or a multi-line box.
  bool AllSelected(int control) {
    QPlainTextEdit* box = Box(control);
    if (box == nullptr) return WhollySelected(control);
    const QTextCursor c = box->textCursor();
    return box->document()->characterCount() > 1 && c.selectionStart() == 0 &&
           c.selectionEnd() == box->document()->characterCount() - 1;
  }
  // The caret's line is in view.
  bool CaretShown(int control) {
    QPlainTextEdit* box = Box(control);
    return box->viewport()->rect().contains(box->cursorRect());
  }
  void PressCode(int qtKey, unsigned modifiers = kNoModifier) {
    window_testing::PressKeyCode(*dialog, qtKey, modifiers);
  }
};

}  // namespace

TEST_F(PaneKeysTest, F6CyclesThroughThePartBoxesTheListingAndTheSolution) {
  const int forward[] = {IDC_REAL, IDC_IMAG, IDC_LISTING, IDC_SOLUTION, IDC_REAL};
  for (int control : forward) {
    Press(Key::F6);
    EXPECT_EQ(Focus(), control);
    EXPECT_TRUE(AllSelected(control)) << control;
  }
  const int backward[] = {IDC_SOLUTION, IDC_LISTING, IDC_IMAG, IDC_REAL};
  for (int control : backward) {
    Press(Key::F6, kShift);
    EXPECT_EQ(Focus(), control);
  }
  // From the n box backwards: the last pane.
  Press(Key::Left, kShift);
  Press(Key::F6, kShift);
  EXPECT_EQ(Focus(), IDC_SOLUTION);
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(PaneKeysTest, F6CommitsThePartBoxItLeaves) {
  Press(Key::F6);
  TypeOver("7");
  Press(Key::F6);
  EXPECT_EQ(Re(1, 1), 7.0);
  EXPECT_EQ(Focus(), IDC_IMAG);
  // A text that is not a number keeps the focus, with one message.
  TypeOver("x");
  Press(Key::F6);
  EXPECT_EQ(MessageCount(), 1u);
  EXPECT_EQ(Focus(), IDC_IMAG);
}

TEST_F(PaneKeysTest, CtrlAAndCtrlCCopyTheSolutionAndTheListing) {
  for (int control : {IDC_SOLUTION, IDC_LISTING}) {
    SCOPED_TRACE(control);
    while (Focus() != control) Press(Key::F6);
    PressCode(Qt::Key_End);  // drops the selection that F6 made
    ASSERT_FALSE(AllSelected(control));
    PressCode(Qt::Key_A, kControl);
    EXPECT_TRUE(AllSelected(control));
    QApplication::clipboard()->clear();
    PressCode(Qt::Key_C, kControl);
    std::string expected = Text(control);
    for (std::size_t at = expected.find("\r\n"); at != std::string::npos;
         at = expected.find("\r\n", at + 1)) {
      expected.erase(at, 1);
    }
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);
  }
}

TEST_F(PaneKeysTest, PageKeysAndCtrlHomeEndScrollTheMultiLineBoxes) {
  for (int control : {IDC_LISTING, IDC_SOLUTION}) {
    SCOPED_TRACE(control);
    while (Focus() != control) Press(Key::F6);
    QScrollBar* bar = Box(control)->verticalScrollBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_EQ(bar->value(), 0);
    PressCode(Qt::Key_PageDown);
    const int afterPageDown = bar->value();
    EXPECT_GT(afterPageDown, 0);
    PressCode(Qt::Key_End, kControl);
    EXPECT_GT(bar->value(), afterPageDown);
    EXPECT_TRUE(Box(control)->textCursor().atEnd());
    EXPECT_TRUE(CaretShown(control));
    const int atEnd = bar->value();
    PressCode(Qt::Key_PageUp);
    EXPECT_LT(bar->value(), atEnd);
    PressCode(Qt::Key_Home, kControl);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(Box(control)->textCursor().atStart());
    EXPECT_EQ(Focus(), control);
  }
  // The arrow keys keep their meaning there: back to the real-part box.
  Press(Key::Down);
  EXPECT_EQ(Focus(), IDC_REAL);
}
