// The start state, the arrow keys and the cursor's bounds.

#include <QTest>

#include <string>
#include <vector>

#include "tests/ui/solver_dialog_fixture.h"

using window_testing::kNoModifier;
using window_testing::kShift;

namespace {

std::string EquationLabel(int e) { return "第 " + std::to_string(e) + " 式"; }
// Terms count from 1, and n + 1 stands for the right-hand side: with n = 3, t = 3 gives the label
// of x[3] and t = 4 gives the constant's.
std::string TermLabel(int t, int n) {
  return t <= n ? "ｘ[" + std::to_string(t) + "]の係数" : "右辺定数";
}

}  // namespace

TEST_F(SolverDialogTest, OpensInItsStartState) {
  EXPECT_EQ(Text(IDC_EQUATION_LABEL), "第 1 式");
  EXPECT_EQ(Text(IDC_TERM_LABEL), "ｘ[1]の係数");
  EXPECT_EQ(Text(IDC_N), "1");
  EXPECT_EQ(Text(IDC_REAL), "0");
  EXPECT_EQ(Text(IDC_IMAG), "0");
  EXPECT_EQ(Text(IDC_LISTING),
            " ここには上の係数決定で決定された式が表示されます。\r\n"
            " 各係数の移動にはカーソルキーを使って下さい。");
  EXPECT_EQ(Text(IDC_SOLUTION), "");
  EXPECT_EQ(dialog->m_n, 1);
  EXPECT_EQ(Equation(), 1);
  EXPECT_EQ(Term(), 1);
  EXPECT_EQ(Focus(), IDC_N);
  EXPECT_EQ(MessageCount(), 0u);
}

// The typed 3 has to replace the selected "1". If the box opened with only a caret, the digit
// would join the old one and n would become 13 or 31. Tab then commits the box, which also
// rewrites the listing.
TEST_F(SolverDialogTest, TheFirstKeyTypedReplacesTheStartN) {
  EXPECT_TRUE(WhollySelected(IDC_N));
  window_testing::TypeText(*dialog, "3");
  Press(Key::Tab);
  EXPECT_EQ(dialog->m_n, 3);
  EXPECT_EQ(Text(IDC_LISTING), ExpectedListing(3));
}

// CommitN leaves the focus in the real-part box, so the x lands there. Tab tries to commit it, the
// text is refused with one message, and the box goes back to the stored 0, wholly selected so that
// the next key replaces it.
TEST_F(SolverDialogTest, TheFocusBackAfterAMessageSelectsTheRewrittenBox) {
  CommitN("1");
  window_testing::TypeText(*dialog, "x");
  ASSERT_EQ(Text(IDC_REAL), "x");
  Press(Key::Tab);
  EXPECT_EQ(MessageCount(), 1u);
  EXPECT_EQ(Focus(), IDC_REAL);
  EXPECT_EQ(Text(IDC_REAL), "0");
  EXPECT_TRUE(WhollySelected(IDC_REAL));
}

TEST_F(SolverDialogTest, TheWindowGettingTheActivationBackSelectsTheFocusedBox) {
  CommitN("2");
  window_testing::TypeText(*dialog, "12");
  // Going to the n box and back commits the 12, so the box shows a stored value before the window
  // loses the activation.
  Press(Key::Left, kShift);
  Press(Key::Right);
  ASSERT_EQ(Focus(), IDC_REAL);
  // End drops the selection that entering the box made. Without this step the final check would
  // pass even if the activation selected nothing.
  window_testing::PressKeyCode(*dialog, Qt::Key_End);
  ASSERT_EQ(Selected(IDC_REAL), "");
  QWidget other;
  other.show();
  other.activateWindow();
  QApplication::setActiveWindow(&other);
  // The other window must really hold the activation first, otherwise giving it back to the dialog
  // would be no change and the test would prove nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 1000));
  window_testing::Activate(*dialog);
  EXPECT_EQ(Focus(), IDC_REAL);
  EXPECT_TRUE(WhollySelected(IDC_REAL));
  EXPECT_EQ(Text(IDC_REAL), "12");
}

// --- The key table, n = 3, every cell filled with its own values -----------------

namespace {

// Where the focus is before the key.
enum class Start { NBox, Real, Imag, SolveButton, ClearButton, Listing, Solution, TermLabel };

// What the key leaves selected in the focused box: all of it (every move
// that rewrites or enters a box), or whatever was selected before (a move
// stopped by its bound touches nothing).
enum class Selection { All, Kept };

// The rows of the table fill these members by position, so a new or moved member means editing
// each row. The start is a Start value because Reach needs a route to it, while the focus
// afterwards is a control number that can be compared with Focus() directly.
struct KeyCase {
  // Also used as the suffix of the generated test's name, so it must be unique in the table and
  // hold only letters, digits and underscores.
  const char* name;
  Start focus;
  // Both count from 1. With n = 3, e runs to 3 and t to 4, where 4 is the right-hand constant.
  int e, t;  // cursor before the key
  Key key;
  unsigned modifiers;
  int focusAfter;
  int eAfter, tAfter;
  Selection selectedAfter;
};

// A row reads as start, key, result: RightInImagGoesToNextTerm starts in the imaginary-part box at
// (2, 2) and ends in the real-part box at (2, 3). Rows marked Kept press against a bound. From a
// button, a label or a multi-line box an arrow only brings the focus back and leaves the cursor
// alone, whereas from the n box it also resets the cursor to (1, 1).
const KeyCase kKeyCases[] = {
    {"UpInRealMovesToPreviousEquation", Start::Real, 2, 2, Key::Up, kNoModifier, IDC_REAL, 1, 2, Selection::All},
    {"UpInImagMovesToPreviousEquation", Start::Imag, 2, 2, Key::Up, kNoModifier, IDC_IMAG, 1, 2, Selection::All},
    {"UpOnButtonFocusesReal", Start::SolveButton, 2, 2, Key::Up, kNoModifier, IDC_REAL, 2, 2, Selection::All},
    {"UpAtFirstEquationStays", Start::Real, 1, 3, Key::Up, kNoModifier, IDC_REAL, 1, 3, Selection::Kept},
    {"DownInRealMovesToNextEquation", Start::Real, 2, 2, Key::Down, kNoModifier, IDC_REAL, 3, 2, Selection::All},
    {"DownInImagMovesToNextEquation", Start::Imag, 2, 2, Key::Down, kNoModifier, IDC_IMAG, 3, 2, Selection::All},
    {"DownInListingFocusesReal", Start::Listing, 2, 2, Key::Down, kNoModifier, IDC_REAL, 2, 2, Selection::All},
    {"DownAtLastEquationStays", Start::Imag, 3, 1, Key::Down, kNoModifier, IDC_IMAG, 3, 1, Selection::Kept},
    {"RightInNBoxFocusesRealAndResetsCursor", Start::NBox, 2, 2, Key::Right, kNoModifier, IDC_REAL, 1, 1, Selection::All},
    {"RightInRealFocusesImag", Start::Real, 2, 2, Key::Right, kNoModifier, IDC_IMAG, 2, 2, Selection::All},
    {"RightInImagGoesToNextTerm", Start::Imag, 2, 2, Key::Right, kNoModifier, IDC_REAL, 2, 3, Selection::All},
    {"RightInImagReachesConstant", Start::Imag, 2, 3, Key::Right, kNoModifier, IDC_REAL, 2, 4, Selection::All},
    {"RightInImagAtConstantDoesNothing", Start::Imag, 2, 4, Key::Right, kNoModifier, IDC_IMAG, 2, 4, Selection::Kept},
    {"RightOnTermLabelFocusesReal", Start::TermLabel, 2, 2, Key::Right, kNoModifier, IDC_REAL, 2, 2, Selection::All},
    {"ShiftRightActsAsRight", Start::Imag, 2, 2, Key::Right, kShift, IDC_REAL, 2, 3, Selection::All},
    {"ShiftUpActsAsUp", Start::Imag, 2, 2, Key::Up, kShift, IDC_IMAG, 1, 2, Selection::All},
    {"ShiftDownActsAsDown", Start::Real, 2, 2, Key::Down, kShift, IDC_REAL, 3, 2, Selection::All},
    {"LeftInImagFocusesReal", Start::Imag, 2, 2, Key::Left, kNoModifier, IDC_REAL, 2, 2, Selection::All},
    {"LeftInRealGoesToPreviousTerm", Start::Real, 2, 2, Key::Left, kNoModifier, IDC_IMAG, 2, 1, Selection::All},
    {"LeftInRealAtFirstTermDoesNothing", Start::Real, 2, 1, Key::Left, kNoModifier, IDC_REAL, 2, 1, Selection::Kept},
    {"LeftInNBoxFocusesRealAndResetsCursor", Start::NBox, 2, 2, Key::Left, kNoModifier, IDC_REAL, 1, 1, Selection::All},
    {"LeftOnButtonFocusesReal", Start::ClearButton, 3, 4, Key::Left, kNoModifier, IDC_REAL, 3, 4, Selection::All},
    {"LeftInSolutionFocusesReal", Start::Solution, 2, 2, Key::Left, kNoModifier, IDC_REAL, 2, 2, Selection::All},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// Failures then show the row's name instead of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTableTest : public SolverDialogTest, public ::testing::WithParamInterface<KeyCase> {
 protected:
  // Gives each cell a value that tells its place, 10e + t with the negative as imaginary part, so
  // that a box showing the wrong cell can't pass by chance.
  void Prefill() override { FillDistinct(*store, 3); }

  // n = 3, cursor on (e, t) with the focus in the real-part box, walked
  // there with the keys; then the focus moved to where the case starts.
  void Reach(const KeyCase& c) {
    CommitN("3");
    for (int i = 1; i < c.e; ++i) Press(Key::Down);
    // A term takes two presses, real to imaginary part and then on to the next term's real part: t
    // = 3 needs four.
    for (int i = 1; i < c.t; ++i) {
      Press(Key::Right);
      Press(Key::Right);
    }
    switch (c.focus) {
      case Start::Real:
        break;
      case Start::Imag:
        Press(Key::Right);
        break;
      case Start::NBox:
        Press(Key::Left, kShift);
        break;
      // Tab reaches the buttons from the imaginary-part box, hence the Right first. One Tab gives
      // the solve button and a second the clear button.
      case Start::SolveButton:
        Press(Key::Right);
        Press(Key::Tab);
        break;
      case Start::ClearButton:
        Press(Key::Right);
        Press(Key::Tab);
        Press(Key::Tab);
        break;
      case Start::Listing:
        Click(IDC_LISTING);
        break;
      case Start::Solution:
        Click(IDC_SOLUTION);
        break;
      case Start::TermLabel:
        Click(IDC_TERM_LABEL);
        break;
    }
    // Moving the focus to the starting place must not have moved the cursor, or the row would test
    // another cell than it names.
    ASSERT_EQ(Equation(), c.e);
    ASSERT_EQ(Term(), c.t);
  }
};

}  // namespace

TEST_P(KeyTableTest, MovesCursorAndFocusAsTheTableSays) {
  const KeyCase& c = GetParam();
  Reach(c);
  // Read before the key is pressed, since the Kept rows compare against it. In those rows the
  // focus stays put, so this is the same box before and after.
  const std::string selectedBefore = Selected(c.focusAfter);
  Press(c.key, c.modifiers);

  EXPECT_EQ(Focus(), c.focusAfter);
  EXPECT_EQ(Equation(), c.eAfter);
  EXPECT_EQ(Term(), c.tAfter);
  switch (c.selectedAfter) {
    case Selection::All:
      EXPECT_TRUE(WhollySelected(c.focusAfter)) << "selected: " << Selected(c.focusAfter);
      break;
    case Selection::Kept:
      EXPECT_EQ(Selected(c.focusAfter), selectedBefore);
      break;
  }
  // The labels and both part boxes follow the cursor, and nothing that was
  // shown changed a stored cell.
  EXPECT_EQ(Text(IDC_EQUATION_LABEL), EquationLabel(c.eAfter));
  EXPECT_EQ(Text(IDC_TERM_LABEL), TermLabel(c.tAfter, 3));
  // At (2, 3) the boxes must read 23 and -23.
  EXPECT_EQ(Text(IDC_REAL), FormatNumber(10.0 * c.eAfter + c.tAfter));
  EXPECT_EQ(Text(IDC_IMAG), FormatNumber(-(10.0 * c.eAfter + c.tAfter)));
  EXPECT_EQ(Re(c.eAfter, c.tAfter), 10.0 * c.eAfter + c.tAfter);
  EXPECT_EQ(Text(IDC_LISTING), ExpectedListing(3));
  EXPECT_EQ(MessageCount(), 0u);
  EXPECT_TRUE(dialog->IsOpen());
}

// The last argument names each test after its row, where the default would be its index.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTableTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Shift+Left from every box ---------------------------------------------------

class ShiftLeftTest : public SolverDialogTest, public ::testing::WithParamInterface<int> {};

// The cursor is first taken to term 2, so the key is tried away from the first cell. Each start
// then has its own route, and the assertion on the focus confirms it before Shift+Left is pressed.
TEST_P(ShiftLeftTest, GoesToTheNBoxAndSelectsIt) {
  CommitN("2");
  Press(Key::Right);  // imaginary-part box
  Press(Key::Right);  // real-part box of term 2
  const int from = GetParam();
  if (from == IDC_REAL) {
    // already there
  } else if (from == IDC_IMAG) {
    Press(Key::Right);
  } else if (from == IDC_SOLVE || from == IDC_CLEAR || from == IDC_VERSION || from == IDC_EXIT) {
    // Tab walks from the imaginary-part box through the buttons.
    Press(Key::Right);
    // Listed in tab order, since the loop presses Tab once per entry and stops at the wanted
    // button: IDC_VERSION takes three presses.
    const int order[] = {IDC_SOLVE, IDC_CLEAR, IDC_VERSION, IDC_EXIT};
    for (int button : order) {
      Press(Key::Tab);
      if (button == from) break;
    }
  } else if (from == IDC_N) {
    Click(IDC_N);
  } else {
    Click(from);
  }
  ASSERT_EQ(Focus(), from);
  Press(Key::Left, kShift);
  EXPECT_EQ(Focus(), IDC_N);
  EXPECT_TRUE(WhollySelected(IDC_N));
  EXPECT_EQ(Text(IDC_N), "2");
  EXPECT_EQ(MessageCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryBox, ShiftLeftTest,
                         ::testing::Values(IDC_N, IDC_REAL, IDC_IMAG, IDC_EQUATION_LABEL,
                                           IDC_TERM_LABEL, IDC_LISTING, IDC_SOLUTION, IDC_SOLVE,
                                           IDC_CLEAR, IDC_VERSION, IDC_EXIT));

// --- Bounds -------------------------------------------------------------------------

TEST_F(SolverDialogTest, WithOneUnknownTheCursorHasOneEquationAndTwoTerms) {
  CommitN("1");
  Press(Key::Down);
  Press(Key::Up);
  Press(Key::Down);
  EXPECT_EQ(Equation(), 1);
  // Only moves to the imaginary-part box, so the label still names x[1].
  Press(Key::Right);
  EXPECT_EQ(Text(IDC_TERM_LABEL), "ｘ[1]の係数");
  Press(Key::Right);  // to the right-hand constant
  EXPECT_EQ(Term(), 2);
  EXPECT_EQ(Text(IDC_TERM_LABEL), "右辺定数");
  // The first of these two presses still moves, from the real to the imaginary part of the
  // constant; the second meets the bound.
  Press(Key::Right);
  Press(Key::Right);  // at the constant: stays
  EXPECT_EQ(Term(), 2);
  EXPECT_EQ(Focus(), IDC_IMAG);
  Press(Key::Left);
  Press(Key::Left);
  EXPECT_EQ(Term(), 1);
  EXPECT_EQ(Text(IDC_TERM_LABEL), "ｘ[1]の係数");
}

TEST_F(SolverDialogTest, WithAHundredUnknownsTheCursorReachesEquation100AndTerm101Only) {
  CommitN("100");
  // From equation 1 only 99 steps are possible, so the other 21 presses must be stopped at
  // equation 100.
  Hold(Key::Down, 120);
  EXPECT_EQ(Equation(), 100);
  EXPECT_EQ(Text(IDC_EQUATION_LABEL), "第 100 式");
  Press(Key::Right);  // imaginary-part box
  // Each pair goes from one term's imaginary part to the next one's. A hundred pairs lead from
  // term 1 to term 101, and the last ten must change nothing.
  for (int i = 0; i < 110; ++i) {
    Press(Key::Right);
    Press(Key::Right);
  }
  EXPECT_EQ(Term(), 101);
  EXPECT_EQ(Text(IDC_TERM_LABEL), "右辺定数");
  // The first Left goes to the constant's real part, the second to the imaginary part of term 100.
  Press(Key::Left);
  Press(Key::Left);
  EXPECT_EQ(Term(), 100);
  EXPECT_EQ(Text(IDC_TERM_LABEL), "ｘ[100]の係数");
  Hold(Key::Up, 120);
  EXPECT_EQ(Equation(), 1);
  EXPECT_EQ(MessageCount(), 0u);
}

// Three steps from equation 1 end at 4, one short of the bound at 5, so an extra step would show
// up instead of being cut off.
TEST_F(SolverDialogTest, EachAutoRepeatedPressIsOneStep) {
  CommitN("5");
  Hold(Key::Down, 3);
  EXPECT_EQ(Equation(), 4);
}
