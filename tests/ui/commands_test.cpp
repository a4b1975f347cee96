// Solve, Clear, the re-reading of cells when n changes, whole systems typed
// with the keys, closing the dialog.

#include <string>

#include "tests/ui/solver_dialog_fixture.h"

using window_testing::kShift;

TEST_F(SolverDialogTest, ClickingSolveCommitsTheFocusedBoxFirst) {
  CommitN("1");
  TypeOver("2");
  Press(Key::Right);
  Press(Key::Right);  // the constant's real part
  TypeOver("6");
  Click(IDC_SOLVE);
  EXPECT_EQ(Re(1, 2), 6.0);
  EXPECT_EQ(Text(IDC_SOLUTION), "x[1] = 3\r\n");
  EXPECT_EQ(Text(IDC_LISTING), "<1>  2x[1] = 6\r\n");
  EXPECT_EQ(store->solvedN, 1);
}

TEST_F(SolverDialogTest, EnterInAPartBoxCommitsItThenSolves) {
  CommitN("1");
  TypeOver("2");
  Press(Key::Right);
  Press(Key::Right);
  TypeOver("6");
  Press(Key::Return);
  EXPECT_EQ(Re(1, 2), 6.0);
  EXPECT_EQ(Text(IDC_SOLUTION), "x[1] = 3\r\n");
  EXPECT_EQ(Text(IDC_LISTING), "<1>  2x[1] = 6\r\n");
  EXPECT_EQ(store->solvedN, 1);
  // The focus stays, and the next key typed replaces the box's text.
  EXPECT_EQ(Focus(), IDC_REAL);
  EXPECT_TRUE(WhollySelected(IDC_REAL));
  // The same in the imaginary-part box, with a text kept exact as typed.
  Press(Key::Right);
  window_testing::TypeText(*dialog, "1.23456789");
  Press(Key::Return);
  EXPECT_EQ(Im(1, 2), 1.23456789);
  EXPECT_EQ(Text(IDC_IMAG), "1.234568");
  EXPECT_EQ(Text(IDC_LISTING), "<1>  2x[1] = 6+1.234568i\r\n");
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(SolverDialogTest, EnterInAPartBoxThatIsNotANumberShowsOneMessageAndDoesNotSolve) {
  CommitN("1");
  TypeOver("2");
  Press(Key::Return);
  ASSERT_EQ(Text(IDC_SOLUTION), "x[1] = 0\r\n");
  store->solvedN = 0;
  TypeOver("1,5");
  Press(Key::Return);
  EXPECT_EQ(MessageCount(), 1u);
  EXPECT_EQ(store->solvedN, 0);
  EXPECT_EQ(Text(IDC_SOLUTION), "x[1] = 0\r\n");
  EXPECT_EQ(Re(1, 1), 2.0);
  // As after leaving the box: the stored value again, selected for mending.
  EXPECT_EQ(Text(IDC_REAL), "2");
  EXPECT_EQ(Focus(), IDC_REAL);
  EXPECT_TRUE(WhollySelected(IDC_REAL));
}

TEST_F(SolverDialogTest, AnAllZeroSystemIsSolvedNotInconsistent) {
  CommitN("2");
  Click(IDC_SOLVE);
  EXPECT_EQ(Text(IDC_SOLUTION), "x[1] = t[1]\r\nx[2] = t[2]\r\n");
  EXPECT_EQ(Text(IDC_LISTING), "<1>  [ No Data ]\r\n<2>  [ No Data ]\r\n");
}

TEST_F(SolverDialogTest, ClearZeroesTheBlockAndLeavesTheListingEmpty) {
  CommitN("2");
  TypeOver("4");
  Press(Key::Down);
  Press(Key::Right);
  TypeOver("5");
  Press(Key::Right);
  Click(IDC_SOLVE);
  ASSERT_FALSE(Text(IDC_SOLUTION).empty());
  store->enteredRe[0][5] = 9;  // outside the 2 x 3 block
  Click(IDC_CLEAR);
  EXPECT_EQ(Re(1, 1), 0.0);
  EXPECT_EQ(Im(2, 1), 0.0);
  EXPECT_EQ(store->enteredRe[0][5], 9.0);
  EXPECT_EQ(Text(IDC_LISTING), "");
  EXPECT_EQ(Text(IDC_SOLUTION), "");
  EXPECT_EQ(Equation(), 1);
  EXPECT_EQ(Term(), 1);
  EXPECT_EQ(Text(IDC_EQUATION_LABEL), "第 1 式");
  EXPECT_EQ(Text(IDC_TERM_LABEL), "ｘ[1]の係数");
  EXPECT_EQ(Text(IDC_REAL), "0");
  EXPECT_EQ(Text(IDC_IMAG), "0");
  EXPECT_EQ(Text(IDC_N), "2");
  // The listing comes back with the next commit.
  Press(Key::Right);
  EXPECT_EQ(Text(IDC_LISTING), "<1>  [ No Data ]\r\n<2>  [ No Data ]\r\n");
}

TEST_F(SolverDialogTest, AfterClearingAnEmptySystemTheNextCommitListsItAgain) {
  // The entries are the same before and after this Clear, yet the box was
  // emptied: the next commit must write the listing again.
  CommitN("2");
  ASSERT_EQ(Text(IDC_LISTING), "<1>  [ No Data ]\r\n<2>  [ No Data ]\r\n");
  Click(IDC_CLEAR);
  ASSERT_EQ(Text(IDC_LISTING), "");
  Press(Key::Right);
  EXPECT_EQ(Text(IDC_LISTING), "<1>  [ No Data ]\r\n<2>  [ No Data ]\r\n");
  Click(IDC_CLEAR);
  Click(IDC_SOLVE);
  EXPECT_EQ(Text(IDC_LISTING), "<1>  [ No Data ]\r\n<2>  [ No Data ]\r\n");
}

TEST_F(SolverDialogTest, GrowingNReadsTheOldConstantAsANewCoefficient) {
  // 1x[1] + 2x[2] = 5 with n = 2, then n = 3.
  CommitN("2");
  TypeOver("1");
  Press(Key::Right);
  Press(Key::Right);
  TypeOver("2");
  Press(Key::Right);
  Press(Key::Right);
  TypeOver("5");
  Press(Key::Right);
  ASSERT_EQ(Text(IDC_LISTING), "<1>  x[1]+2x[2] = 5\r\n<2>  [ No Data ]\r\n");
  CommitN("3");
  EXPECT_EQ(Equation(), 1);
  EXPECT_EQ(Term(), 1);
  EXPECT_EQ(Text(IDC_LISTING),
            "<1>  x[1]+2x[2]+5x[3] = 0\r\n<2>  [ No Data ]\r\n<3>  [ No Data ]\r\n");
  CommitN("2");
  EXPECT_EQ(Text(IDC_LISTING), "<1>  x[1]+2x[2] = 5\r\n<2>  [ No Data ]\r\n");
}

namespace {

class ClearUnderSmallerNTest : public SolverDialogTest {
 protected:
  void Prefill() override { FillDistinct(*store, 3); }
};

}  // namespace

TEST_F(ClearUnderSmallerNTest, ClearUnderASmallerNKeepsTheCellsOutsideItsBlock) {
  CommitN("2");
  Click(IDC_CLEAR);
  CommitN("3");
  for (int e = 1; e <= 2; ++e) {
    for (int t = 1; t <= 3; ++t) {
      EXPECT_EQ(Re(e, t), 0.0) << e << "," << t;
      EXPECT_EQ(Im(e, t), 0.0) << e << "," << t;
    }
    EXPECT_EQ(Re(e, 4), 10.0 * e + 4);
  }
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(Re(3, t), 30.0 + t);
  EXPECT_EQ(Text(IDC_LISTING),
            "<1>  0 = 14-14i\r\n<2>  0 = 24-24i\r\n"
            "<3>  (31-31i)x[1]+(32-32i)x[2]+(33-33i)x[3] = 34-34i\r\n");
}

// --- Whole systems with the keys alone ------------------------------------------------

TEST_F(SolverDialogTest, AThreeByThreeSystemTypedWithTheKeysAloneIsSolvedExactly) {
  // x[1] + x[2] = 1+i, ix[2] + x[3] = 1-i, x[1] + x[3] = 3-i:
  // x[1] = 1, x[2] = i, x[3] = 2-i.
  TypeOver("3");
  Press(Key::Right);
  // Equation 1, left to right: re, Right, im, Right, ...
  const char* eq1[] = {"1", "0", "1", "0", "0", "0", "1", "1"};
  for (const char* part : eq1) {
    TypeOver(part);
    Press(Key::Right);
  }
  // Equation 2, right to left from the constant's imaginary part.
  Press(Key::Down);
  const char* eq2[] = {"-1", "1", "0", "1", "1", "0", "0", "0"};
  for (const char* part : eq2) {
    TypeOver(part);
    Press(Key::Left);
  }
  // Equation 3, left to right again.
  Press(Key::Down);
  const char* eq3[] = {"1", "0", "0", "0", "1", "0", "3", "-1"};
  for (const char* part : eq3) {
    TypeOver(part);
    Press(Key::Right);
  }
  Press(Key::Return);
  EXPECT_EQ(Text(IDC_LISTING),
            "<1>  x[1]+x[2] = 1+1i\r\n<2>  ix[2]+x[3] = 1-1i\r\n<3>  x[1]+x[3] = 3-1i\r\n");
  EXPECT_EQ(Text(IDC_SOLUTION), "x[1] = 1\r\nx[2] = i\r\nx[3] = 2-i\r\n");
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(SolverDialogTest, AnInconsistentSystemGivesNoSolution) {
  // x[1] = 1 and x[1] = 2, x[2] absent from both.
  CommitN("2");
  TypeOver("1");
  Press(Key::Down);
  TypeOver("1");
  Press(Key::Right);
  for (int i = 0; i < 3; ++i) Press(Key::Right);
  TypeOver("2");
  Press(Key::Up);
  TypeOver("1");
  Press(Key::Up);
  Press(Key::Return);
  EXPECT_EQ(Text(IDC_SOLUTION), "解なし");
  EXPECT_EQ(store->augmentedRank, 2);
  EXPECT_EQ(store->coefficientRank, 1);
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(SolverDialogTest, AnIndeterminateSystemIsWrittenWithParameters) {
  // x[1] + x[2] = 1 and 2x[1] + 2x[2] = 2.
  CommitN("2");
  const char* eq1[] = {"1", "0", "1", "0", "1"};
  for (const char* part : eq1) {
    TypeOver(part);
    Press(Key::Right);
  }
  Press(Key::Right);
  Press(Key::Down);  // (2, 3), imaginary-part box
  Press(Key::Left);
  const char* eq2[] = {"2", "0", "2", "0", "2"};
  for (const char* part : eq2) {
    TypeOver(part);
    Press(Key::Left);
  }
  Click(IDC_SOLVE);
  EXPECT_EQ(Text(IDC_LISTING), "<1>  x[1]+x[2] = 1\r\n<2>  2x[1]+2x[2] = 2\r\n");
  EXPECT_EQ(Text(IDC_SOLUTION), "x[1] = 1-t[1]\r\nx[2] = t[1]\r\n");
}

// --- Closing ------------------------------------------------------------------------------

TEST_F(SolverDialogTest, ExitClosesWhenEveryBoxIsValid) {
  CommitN("2");
  Click(IDC_EXIT);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(dialog->Result(), kIdOk);
}

TEST_F(SolverDialogTest, ExitWithARejectedPartStaysOpen) {
  CommitN("2");
  TypeOver("abc");
  dialog->OnOK();  // Exit's command, with the box still holding the text
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(MessageCount(), 1u);
  EXPECT_EQ(LastMessage(),
            "数値を入力してください。\r\n係数の実部には 1 つの数値を入力してください（例: 2.5、-3、1e-4、1/3）。");
}

TEST_F(SolverDialogTest, EscapeClosesWithoutAnExchange) {
  CommitN("2");
  TypeOver("abc");
  Press(Key::Escape);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(dialog->Result(), kIdCancel);
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(SolverDialogTest, EnterInTheListingBoxRunsNothing) {
  CommitN("1");
  Click(IDC_LISTING);
  const std::string listing = Text(IDC_LISTING);
  Press(Key::Return);
  EXPECT_EQ(Text(IDC_SOLUTION), "");
  EXPECT_EQ(store->solvedN, 0);
  EXPECT_EQ(Text(IDC_LISTING), listing);
  EXPECT_TRUE(dialog->IsOpen());
  Click(IDC_SOLUTION);
  Press(Key::Return);
  EXPECT_EQ(store->solvedN, 0);
  EXPECT_TRUE(dialog->IsOpen());
}

TEST_F(SolverDialogTest, EnterOnAButtonPressesThatButton) {
  CommitN("1");
  Press(Key::Right);
  Press(Key::Tab);  // Solve
  Press(Key::Tab);  // Clear
  ASSERT_EQ(Focus(), IDC_CLEAR);
  Press(Key::Return);
  EXPECT_EQ(Text(IDC_LISTING), "");  // Clear ran, Solve did not
  EXPECT_EQ(store->solvedN, 0);
}

TEST_F(SolverDialogTest, MnemonicsPressTheirButtons) {
  CommitN("1");
  window_testing::PressKeyCode(*dialog, 'S', window_testing::kAlt);
  EXPECT_EQ(store->solvedN, 1);
  window_testing::PressKeyCode(*dialog, 'C', window_testing::kAlt);
  EXPECT_EQ(Text(IDC_SOLUTION), "");
  window_testing::PressKeyCode(*dialog, 'V', window_testing::kAlt);
  EXPECT_EQ(modalRuns.resources, std::vector<int>{IDD_ABOUTBOX});
  window_testing::Activate(*dialog);
  window_testing::PressKeyCode(*dialog, 'X', window_testing::kAlt);
  EXPECT_FALSE(dialog->IsOpen());
}
