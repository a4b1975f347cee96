// Fractions and long decimals typed into the part boxes and pasted: the box
// shows the double, the store keeps the exact value beside it until the part
// is replaced, Solve reduces what was typed, and undo brings the exact values
// of the system it restores back with it.

#include <QtTest/QtTest>

#include "core/number_parsing.h"
#include "solver_dialog_fixture.h"
#include "ui/window/clipboard.h"

using window_testing::kControl;

namespace {

class FractionEntryTest : public SolverDialogTest {
 protected:
  const ExactNumber* ExactAt(int e, int t, CellPart part = CellPart::kRe) const {
    return store->enteredExact.Find(e - 1, t - 1, part);
  }
  static ExactNumber ExactOf(const char* text) { return ReadNumber(text)->exact.value(); }

  // Types the parts of a system from the cursor on, real then imaginary
  // part of each term, with Right between them.
  void TypeParts(const std::vector<const char*>& parts) {
    for (const char* part : parts) {
      TypeOver(part);
      Press(Key::Right);
    }
  }

  // The fraction copy of the answer shown, from the solution box's menu.
  std::string FractionCopy() {
    SetClipboardText("");
    QWidget* box = dialog->ControlWidget(IDC_SOLUTION);
    const QPoint centre = box->mapTo(dialog->Window(), box->rect().center());
    window_testing::RightClick(*dialog, centre.x(), centre.y());
    if (!window_testing::ChoosePopupMenuItem("厳密解を分数でコピー(&F)")) return "(no copy)";
    window_testing::WaitForTask(*dialog);  // the copy is written on a worker
    return ClipboardText().value_or("");
  }

  void Paste(const char* text) {
    SetClipboardText(text);
    Click(IDC_LISTING);
    window_testing::PressKeyCode(*dialog, Qt::Key_V, kControl);
  }
};

TEST_F(FractionEntryTest, ABoxShowsTheDoubleAndTheStoreKeepsTheFractionUntilItIsRetyped) {
  CommitN("1");
  TypeOver("1/3");
  Press(Key::Right);
  EXPECT_EQ(Re(1, 1), 1.0 / 3.0);
  ASSERT_NE(ExactAt(1, 1), nullptr);
  EXPECT_EQ(*ExactAt(1, 1), ExactOf("1/3"));
  EXPECT_EQ(Text(IDC_REAL), "0.333333");
  EXPECT_EQ(Text(IDC_LISTING), "<1>  0.333333x[1] = 0\r\n");

  // Walking over the untouched box commits it again: the value stays.
  Press(Key::Left);
  Press(Key::Right);
  Press(Key::Right);
  Press(Key::Left);
  Press(Key::Left);
  ASSERT_EQ(Focus(), IDC_REAL);
  ASSERT_NE(ExactAt(1, 1), nullptr);
  EXPECT_EQ(*ExactAt(1, 1), ExactOf("1/3"));

  // Retyping the box replaces both: a plain decimal has no exact value.
  TypeOver("0.5");
  Press(Key::Right);
  EXPECT_EQ(Re(1, 1), 0.5);
  EXPECT_EQ(ExactAt(1, 1), nullptr);

  // A long decimal in the imaginary part, stored by leaving the box.
  TypeOver("0.10000000000000001");
  Press(Key::Tab);
  EXPECT_EQ(Im(1, 1), 0.1);
  ASSERT_NE(ExactAt(1, 1, CellPart::kIm), nullptr);
  EXPECT_EQ(Text(IDC_IMAG), "0.1");
}

TEST_F(FractionEntryTest, SolveReducesTheValuesAsTyped) {
  // (1/3)x[1] + (1/6)x[2] = 1/7, (1/6)x[1] + (1/7)x[2] = 1/3.
  CommitN("2");
  TypeParts({"1/3", "0", "1/6", "0", "1/7", "0"});
  Press(Key::Down);  // to the constant of equation 2, walked back from there
  for (const char* part : {"0", "1/3", "0", "1/7", "0"}) {
    TypeOver(part);
    Press(Key::Left);
  }
  TypeOver("1/6");
  Press(Key::Return);
  ASSERT_EQ(MessageCount(), 0u) << LastMessage();
  EXPECT_EQ(Text(IDC_LISTING),
            "<1>  0.333333x[1]+0.166667x[2] = 0.142857\r\n<2>  0.166667x[1]+0.142857x[2] = 0.333333\r\n");
  EXPECT_EQ(Text(IDC_SOLUTION), "x[1] = -1.771429\r\nx[2] = 4.4\r\n");
  EXPECT_EQ(FractionCopy(), "x[1] = -62/35\nx[2] = 22/5\n");

  // The digits beyond a double count too.
  Click(IDC_CLEAR);
  CommitN("1");
  TypeParts({"0.10000000000000001", "0", "1"});
  Press(Key::Return);
  EXPECT_EQ(FractionCopy(), "x[1] = 100000000000000000/10000000000000001\n");
}

TEST_F(FractionEntryTest, ClearDropsTheExactValuesOfItsBlockAndUndoBringsThemBack) {
  store->enteredExact.Set(0, 0, CellPart::kRe, ExactOf("1/3"));
  store->enteredRe[0][0] = 1.0 / 3.0;
  store->enteredExact.Set(2, 2, CellPart::kIm, ExactOf("1/7"));  // outside n = 1's block
  store->enteredIm[2][2] = 1.0 / 7.0;
  CommitN("1");
  Click(IDC_CLEAR);
  EXPECT_EQ(ExactAt(1, 1), nullptr);
  EXPECT_NE(ExactAt(3, 3, CellPart::kIm), nullptr);

  Click(IDC_LISTING);
  window_testing::PressKeyCode(*dialog, Qt::Key_Z, kControl);
  ASSERT_NE(ExactAt(1, 1), nullptr);
  EXPECT_EQ(*ExactAt(1, 1), ExactOf("1/3"));
  EXPECT_EQ(Text(IDC_REAL), "0.333333");
}

TEST_F(FractionEntryTest, UndoAfterAPasteOfFractionsBringsBackWhatWasTyped) {
  // (1/3)x[1] = 2 typed, whose answer is 6 exactly.
  CommitN("1");
  TypeParts({"1/3", "0", "2"});
  Paste("1/7\t0.10000000000000001\n");
  ASSERT_EQ(MessageCount(), 0u) << LastMessage();
  ASSERT_NE(ExactAt(1, 1), nullptr);
  EXPECT_EQ(*ExactAt(1, 1), ExactOf("1/7"));
  EXPECT_EQ(*ExactAt(1, 2), ExactOf("0.10000000000000001"));
  EXPECT_EQ(Text(IDC_REAL), "0.142857");
  Click(IDC_SOLVE);
  EXPECT_EQ(FractionCopy(), "x[1] = 70000000000000007/100000000000000000\n");

  Click(IDC_LISTING);
  window_testing::PressKeyCode(*dialog, Qt::Key_Z, kControl);
  ASSERT_NE(ExactAt(1, 1), nullptr);
  EXPECT_EQ(*ExactAt(1, 1), ExactOf("1/3"));
  EXPECT_EQ(ExactAt(1, 2), nullptr);
  Click(IDC_SOLVE);
  EXPECT_EQ(FractionCopy(), "x[1] = 6\n");
}

TEST_F(FractionEntryTest, APasteThatChangesOnlyExactValuesIsALevelToUndo) {
  CommitN("1");
  Paste("1/7\t0.1\n");
  Paste("1/7\t0.10000000000000001\n");  // the same doubles
  ASSERT_NE(ExactAt(1, 2), nullptr);
  window_testing::PressKeyCode(*dialog, Qt::Key_Z, kControl);
  EXPECT_EQ(Re(1, 2), 0.1);
  EXPECT_EQ(ExactAt(1, 2), nullptr);
  ASSERT_NE(ExactAt(1, 1), nullptr);
  EXPECT_EQ(*ExactAt(1, 1), ExactOf("1/7"));
}

}  // namespace
