// Commits of the part boxes and of n: on Tab, on a click, on the arrow keys;
// rejected texts; the guarantees that a failed exchange neither corrupts a
// cell nor repeats its message; exact values behind rounded texts.

#include <string>

#include "tests/ui/solver_dialog_fixture.h"

using window_testing::kShift;

TEST_F(SolverDialogTest, TabCommitsThePartBoxItLeaves) {
  CommitN("2");
  TypeOver("2.5");
  Press(Key::Tab);
  EXPECT_EQ(Re(1, 1), 2.5);
  EXPECT_EQ(Text(IDC_REAL), "2.5");
  EXPECT_EQ(Focus(), IDC_IMAG);
  EXPECT_EQ(Text(IDC_LISTING), ExpectedListing(2));
  TypeOver("-3");
  Press(Key::Tab);
  EXPECT_EQ(Im(1, 1), -3.0);
  EXPECT_EQ(Focus(), IDC_SOLVE);
  EXPECT_EQ(Text(IDC_LISTING), "<1>  (2.5-3i)x[1] = 0\r\n<2>  [ No Data ]\r\n");
}

TEST_F(SolverDialogTest, AClickElsewhereCommitsThePartBox) {
  CommitN("1");
  Press(Key::Right);
  TypeOver("7");
  Click(IDC_LISTING);
  EXPECT_EQ(Im(1, 1), 7.0);
  EXPECT_EQ(Re(1, 1), 0.0);
  EXPECT_EQ(Text(IDC_IMAG), "7");
  EXPECT_EQ(Focus(), IDC_LISTING);
  EXPECT_EQ(Text(IDC_LISTING), ExpectedListing(1));
}

TEST_F(SolverDialogTest, AnArrowKeyCommitsBothPartsEvenWhenTheCursorCannotMove) {
  CommitN("1");
  TypeOver("4");
  Press(Key::Up);  // equation 1 is the first: no move, but the commit is made
  EXPECT_EQ(Re(1, 1), 4.0);
  EXPECT_EQ(Text(IDC_REAL), "4");  // the key's commit does not rewrite the box
  EXPECT_EQ(Text(IDC_LISTING), "<1>  4x[1] = 0\r\n");
  Press(Key::Left);  // term 1 is the first: no move either
  EXPECT_EQ(Focus(), IDC_REAL);
}

TEST_F(SolverDialogTest, RightFromTheRealBoxStoresTheValueTwiceAtTheOldCursor) {
  CommitN("2");
  TypeOver("1.23456789");
  Press(Key::Right);
  // The key's commit and the box's own commit both store the typed value at
  // (1, 1); only the box's commit rewrites it with its number text.
  EXPECT_EQ(Re(1, 1), 1.23456789);
  EXPECT_EQ(Text(IDC_REAL), "1.234568");
  EXPECT_EQ(Equation(), 1);
  EXPECT_EQ(Term(), 1);
  EXPECT_EQ(Focus(), IDC_IMAG);
  EXPECT_EQ(Text(IDC_LISTING), ExpectedListing(2));
}

TEST_F(SolverDialogTest, FullWidthFormsCommitAsTheirAsciiTwins) {
  TypeWithInputMethod("　２");
  Press(Key::Tab);
  EXPECT_EQ(dialog->m_n, 2);
  TypeWithInputMethod("－２．５ｅ１");
  Press(Key::Tab);
  EXPECT_EQ(Re(1, 1), -25.0);
  EXPECT_EQ(Text(IDC_REAL), "-25");
  // In hiragana mode the minus and period keys give "ー" and "。".
  TypeWithInputMethod("ー２。５");
  Press(Key::Tab);
  EXPECT_EQ(Im(1, 1), -2.5);
  EXPECT_EQ(Text(IDC_IMAG), "-2.5");
  EXPECT_EQ(MessageCount(), 0u);
}

// --- The commit of n -------------------------------------------------------------

TEST_F(SolverDialogTest, LeavingTheNBoxWithAValidNPutsTheCursorOnTheFirstCell) {
  store->enteredRe[0][0] = 6;
  store->enteredIm[0][0] = -1;
  CommitN("3");
  Press(Key::Down);
  Press(Key::Right);
  Press(Key::Right);
  ASSERT_EQ(Equation(), 2);
  ASSERT_EQ(Term(), 2);
  // Leaving with the same n resets the cursor all the same.
  Press(Key::Left, kShift);
  Press(Key::Tab);
  EXPECT_EQ(Equation(), 1);
  EXPECT_EQ(Term(), 1);
  EXPECT_EQ(Text(IDC_EQUATION_LABEL), "第 1 式");
  EXPECT_EQ(Text(IDC_TERM_LABEL), "ｘ[1]の係数");
  EXPECT_EQ(Text(IDC_REAL), "6");
  EXPECT_EQ(Text(IDC_IMAG), "-1");
  EXPECT_EQ(Text(IDC_LISTING), ExpectedListing(3));
  EXPECT_EQ(Focus(), IDC_REAL);
}

TEST_F(SolverDialogTest, EnterInTheNBoxSolvesWithTheTypedNAndMovesNoCursor) {
  CommitN("2");
  Press(Key::Down);
  Press(Key::Left, kShift);
  TypeOver("3");
  Press(Key::Return);
  EXPECT_EQ(store->solvedN, 3);
  EXPECT_EQ(Equation(), 2);  // reset only when the box is left
  EXPECT_EQ(Focus(), IDC_N);
  Press(Key::Tab);
  EXPECT_EQ(Equation(), 1);
}

namespace {

struct RejectedN {
  const char* name;
  const char* text;
  const char* message;
  int mN;  // what the exchange leaves in m_n: a text that does not parse
           // leaves the previous n there
};

const char* const kNOutOfRange =
    "1 から 100 までの整数を入力してください。\r\n"
    "ｎ (未知数の数)には 1 から 100 までの整数を 1 つ入力してください（例: 3）。";

const RejectedN kRejectedNs[] = {
    {"Zero", "0", kNOutOfRange, 0},
    {"HundredAndOne", "101", kNOutOfRange, 101},
    {"NotANumber", "abc",
     "整数を入力してください。\r\nｎ (未知数の数)には整数を 1 つ入力してください（例: 3）。", 2},
    // An input method's minus: read as -1, so out of range.
    {"InputMethodMinusOne", "ー1", kNOutOfRange, -1},
    // The largest int parses and stays in m_n: nothing may compute n + 1.
    {"LargestInt", "2147483647", kNOutOfRange, 2147483647},
};

void PrintTo(const RejectedN& c, std::ostream* os) { *os << c.name; }

// n = 2 with a system entered and solved, the cursor on (2, 2); then the n
// box gets a text that its exchange rejects.
class RejectedNTest : public SolverDialogTest, public ::testing::WithParamInterface<RejectedN> {
 protected:
  void SetUp() override {
    SolverDialogTest::SetUp();
    CommitN("2");
    TypeOver("1");
    Press(Key::Down);
    Press(Key::Right);
    Press(Key::Right);
    TypeOver("2");
    Press(Key::Right);
    Click(IDC_SOLVE);
    ASSERT_EQ(Equation(), 2);
    ASSERT_EQ(Term(), 2);
    ASSERT_EQ(MessageCount(), 0u);
    Press(Key::Left, kShift);
    TypeOver(GetParam().text);
    listing = Text(IDC_LISTING);
    solution = Text(IDC_SOLUTION);
    ASSERT_EQ(solution, "x[1] = 0\r\nx[2] = 0\r\n");
    store->solvedN = 0;
  }

  // One message, the focus back in the n box with its text selected, and
  // what the exchange leaves in m_n.
  void ExpectOneMessage() {
    EXPECT_EQ(MessageCount(), 1u);
    EXPECT_EQ(LastMessage(), GetParam().message);
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages[0].caption, "Kesto Vantor for Windows95   ver2.1");
    EXPECT_EQ(messages.messages[0].kind, MessageBoxKind::Warning);
    EXPECT_EQ(Focus(), IDC_N);
    EXPECT_TRUE(WhollySelected(IDC_N));
    EXPECT_EQ(Text(IDC_N), GetParam().text);
    EXPECT_EQ(dialog->m_n, GetParam().mN);
    EXPECT_TRUE(dialog->IsOpen());
  }
  void ExpectCellsKept() {
    EXPECT_EQ(Re(1, 1), 1.0);
    EXPECT_EQ(Re(2, 2), 2.0);
  }
  void ExpectNothingElseChanged(bool listingRebuilt = false) {
    ExpectCellsKept();
    EXPECT_EQ(Equation(), 2);
    EXPECT_EQ(Term(), 2);
    EXPECT_EQ(Text(IDC_EQUATION_LABEL), "第 2 式");
    EXPECT_EQ(Text(IDC_TERM_LABEL), "ｘ[2]の係数");
    // A commit rebuilds the listing with the n that m_n holds.
    EXPECT_EQ(Text(IDC_LISTING), listingRebuilt ? ExpectedListing(dialog->m_n) : listing);
    EXPECT_EQ(Text(IDC_SOLUTION), solution);
    EXPECT_EQ(store->solvedN, 0);
  }

  std::string listing;
  std::string solution;
};

}  // namespace

// Every rejected text, out of range or not a number at all, stops the
// commands that depend on n after the exchange.
TEST_P(RejectedNTest, LeavingTheNBox) {
  Press(Key::Tab);
  ExpectOneMessage();
  ExpectNothingElseChanged();
}

TEST_P(RejectedNTest, Enter) {
  Press(Key::Return);
  ExpectOneMessage();
  ExpectNothingElseChanged();
}

TEST_P(RejectedNTest, Clear) {
  dialog->OnClear();
  ExpectOneMessage();
  ExpectNothingElseChanged();
}

TEST_P(RejectedNTest, ClickOnClearShowsOneMessageAndIsDropped) {
  Click(IDC_CLEAR);
  ExpectOneMessage();
  ExpectCellsKept();
  EXPECT_EQ(Text(IDC_SOLUTION), solution);
}

TEST_P(RejectedNTest, AnArrowKeyShowsOneMessageAndDoesNothingMore) {
  for (Key key : {Key::Right, Key::Left, Key::Up, Key::Down}) {
    messages.messages.clear();
    Press(key);
    ExpectOneMessage();
    ExpectNothingElseChanged(/*listingRebuilt=*/true);
  }
}

TEST_P(RejectedNTest, ExitByClickStaysOpen) {
  Click(IDC_EXIT);
  ExpectOneMessage();
}

TEST_P(RejectedNTest, ExitsCommandStaysOpen) {
  dialog->OnOK();
  ExpectOneMessage();
}

INSTANTIATE_TEST_SUITE_P(Texts, RejectedNTest, ::testing::ValuesIn(kRejectedNs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SolverDialogTest, TheMovesUseARejectedNAsItStandsWithinTheFixedBounds) {
  CommitN("2");
  Press(Key::Left, kShift);
  TypeOver("101");
  Press(Key::Tab);
  ASSERT_EQ(dialog->m_n, 101);
  // The arrow keys are dead while the exchange fails; the moves themselves
  // take m_n as it is and stop at the store's fixed bounds.
  for (int i = 0; i < 200; ++i) {
    dialog->NextTerm();
    dialog->NextEquation();
  }
  EXPECT_EQ(Term(), 101);
  EXPECT_EQ(Equation(), 100);
  EXPECT_EQ(Text(IDC_TERM_LABEL), "ｘ[101]の係数");
  EXPECT_EQ(Text(IDC_EQUATION_LABEL), "第 100 式");
  Press(Key::Left, kShift);
  TypeOver("0");
  Press(Key::Tab);
  ASSERT_EQ(dialog->m_n, 0);
  dialog->PreviousTerm();
  EXPECT_EQ(Text(IDC_TERM_LABEL), "右辺定数");  // term 100 > n = 0
  dialog->NextTerm();
  EXPECT_EQ(Term(), 100);
  // The largest int: no bound test may overflow computing n + 1.
  Press(Key::Left, kShift);
  TypeOver("2147483647");
  Press(Key::Tab);
  ASSERT_EQ(dialog->m_n, 2147483647);
  for (int i = 0; i < 3; ++i) dialog->NextTerm();
  EXPECT_EQ(Term(), 101);
  EXPECT_EQ(Text(IDC_TERM_LABEL), "ｘ[101]の係数");
}

// --- Rejected part texts -------------------------------------------------------------

TEST_F(SolverDialogTest, APartBoxThatIsNotANumberShowsTheStoredValueAgain) {
  store->enteredRe[0][0] = 3;
  CommitN("1");
  TypeOver("1e999");
  Press(Key::Tab);
  EXPECT_EQ(MessageCount(), 1u);
  EXPECT_EQ(LastMessage(),
            "数値を入力してください。\r\n係数の実部には 1 つの数値を入力してください（例: 2.5、-3、1e-4、1/3）。");
  EXPECT_EQ(Re(1, 1), 3.0);
  EXPECT_EQ(Text(IDC_REAL), "3");
  EXPECT_EQ(Focus(), IDC_REAL);
}

// The second line of a part box's message names the box and shows what it
// takes; a decimal comma and a zero denominator are told apart.
TEST_F(SolverDialogTest, APartBoxsMessageSaysWhichBoxAndWhatItTakes) {
  const std::string kFirst = "数値を入力してください。\r\n";
  const std::string kRealForm = "係数の実部には 1 つの数値を入力してください（例: 2.5、-3、1e-4、1/3）。";
  const std::string kImagForm = "係数の虚部には 1 つの数値を入力してください（例: 2.5、-3、1e-4、1/3）。";
  const struct {
    int box;
    const char* text;
    std::string secondLine;
  } cases[] = {
      {IDC_REAL, "1,5", "係数の実部の小数点は「.」です（例: 1.5）。"},
      {IDC_IMAG, "-0,25e3", "係数の虚部の小数点は「.」です（例: 1.5）。"},
      {IDC_REAL, "１，５", "係数の実部の小数点は「.」です（例: 1.5）。"},
      {IDC_IMAG, "1、5", "係数の虚部の小数点は「.」です（例: 1.5）。"},
      {IDC_REAL, "3+4i", kRealForm},
      {IDC_IMAG, "1 2 3", kImagForm},
      {IDC_REAL, "1,5,5", kRealForm},
      {IDC_IMAG, ",", kImagForm},
      {IDC_REAL, "", kRealForm},
      {IDC_REAL, "1/0", "係数の実部の分数の分母には 0 以外の数を入力してください（例: 1/3）。"},
      {IDC_IMAG, "-2.5 / 0.0e7", "係数の虚部の分数の分母には 0 以外の数を入力してください（例: 1/3）。"},
      {IDC_REAL, "1,5/3", "係数の実部の小数点は「.」です（例: 1.5）。"},
      {IDC_IMAG, "1/2/3", kImagForm},
      {IDC_REAL, "x/0", kRealForm},
  };
  CommitN("1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    messages.messages.clear();
    if (Focus() != c.box) Click(c.box);
    TypeOver(c.text);
    if (c.text[0] == '\0') window_testing::PressKeyCode(*dialog, Qt::Key_Backspace);
    Press(Key::Return);
    ASSERT_EQ(MessageCount(), 1u);
    EXPECT_EQ(LastMessage(), kFirst + c.secondLine);
  }
}

// A value read at another cell must not overwrite this one when the
// exchange fails before it reaches that part's box.
class FailedExchangeTest : public SolverDialogTest {
 protected:
  void SetUp() override {
    SolverDialogTest::SetUp();
    CommitN("2");
    TypeOver("5");
    Press(Key::Right);
    TypeOver("6");
    Press(Key::Right);  // to (1, 2), whose parts are zero
    ASSERT_EQ(Term(), 2);
    ASSERT_EQ(Im(1, 1), 6.0);
    ASSERT_EQ(Focus(), IDC_REAL);
  }
  void ExpectCellUntouched() {
    EXPECT_EQ(Re(1, 2), 0.0);
    EXPECT_EQ(Im(1, 2), 0.0);
    EXPECT_EQ(Re(1, 1), 5.0);
    EXPECT_EQ(Im(1, 1), 6.0);
    EXPECT_EQ(MessageCount(), 1u);
    EXPECT_EQ(Text(IDC_LISTING), "<1>  (5+6i)x[1] = 0\r\n<2>  [ No Data ]\r\n");
  }
};

TEST_F(FailedExchangeTest, AnArrowKeyStoresNoPartThatItDidNotRead) {
  TypeOver("abc");
  Press(Key::Right);
  ExpectCellUntouched();
  // The key did nothing more: the focus is where the text is to be mended.
  EXPECT_EQ(Focus(), IDC_REAL);
  EXPECT_TRUE(WhollySelected(IDC_REAL));
  EXPECT_EQ(Text(IDC_REAL), "abc");
  EXPECT_EQ(Term(), 2);
}

TEST_F(FailedExchangeTest, DownWithARejectedPartDoesNotMoveTheCursor) {
  Press(Key::Down);
  Press(Key::Up);
  TypeOver("1..2");
  Press(Key::Down);
  ExpectCellUntouched();
  EXPECT_EQ(Equation(), 1);
  EXPECT_EQ(Text(IDC_REAL), "1..2");
}

TEST_F(FailedExchangeTest, TheRealBoxsCommitStoresNothingWhenItsTextIsRejected) {
  TypeOver("abc");
  Press(Key::Tab);
  ExpectCellUntouched();
  EXPECT_EQ(Text(IDC_REAL), "0");
  EXPECT_EQ(Focus(), IDC_REAL);
}

TEST_F(FailedExchangeTest, TheImagBoxsCommitStoresNothingWhenItsTextIsRejected) {
  Press(Key::Right);
  TypeOver("--1");
  Press(Key::Tab);
  ExpectCellUntouched();
  EXPECT_EQ(Text(IDC_IMAG), "0");
  EXPECT_EQ(Focus(), IDC_IMAG);
}

TEST_F(FailedExchangeTest, ARejectedNStopsTheCommitOfAPartBox) {
  // The n box holds a rejected text, the real-part box a new value: the
  // exchange stops at n, so neither part is read nor stored.
  dialog->m_nEdit.SetWindowText("abc");
  TypeOver("9");
  Press(Key::Tab);
  ExpectCellUntouched();
  EXPECT_EQ(Focus(), IDC_N);
}

TEST_F(FailedExchangeTest, TheImagBoxsCommitStoresNothingWhenTheExchangeStopsBeforeIt) {
  // m_imag still holds 6, read at (1, 1); the exchange stops at the real
  // part's box and never reads the imaginary part at (1, 2).
  dialog->m_realEdit.SetWindowText("abc");
  dialog->OnKillFocusImag();
  ExpectCellUntouched();
  EXPECT_EQ(Text(IDC_IMAG), "0");
  EXPECT_EQ(Focus(), IDC_REAL);
}

TEST_F(FailedExchangeTest, OneMessagePerActionWhateverTheFocusDoes) {
  TypeOver("x");
  Click(IDC_LISTING);  // the real box's commit fails and takes the focus back
  ExpectCellUntouched();
  Click(IDC_SOLUTION);  // its text is the stored value again: no message
  EXPECT_EQ(MessageCount(), 1u);
}

// --- Exact values behind rounded texts -------------------------------------------------

TEST_F(SolverDialogTest, AnUntouchedBoxCommitsTheExactValueBehindItsText) {
  CommitN("2");
  TypeOver("1.23456789");
  Press(Key::Right);
  ASSERT_EQ(Text(IDC_REAL), "1.234568");
  Press(Key::Left);  // commits (1, 1) again, both parts
  EXPECT_EQ(Re(1, 1), 1.23456789);
  EXPECT_EQ(Text(IDC_REAL), "1.234568");
  Press(Key::Tab);  // the real box's own commit
  EXPECT_EQ(Re(1, 1), 1.23456789);
  // Away and back: the boxes show the cell again, still exact.
  Press(Key::Left, kShift);
  Press(Key::Right);
  Press(Key::Down);
  Press(Key::Up);
  EXPECT_EQ(Re(1, 1), 1.23456789);
  Click(IDC_SOLVE);
  EXPECT_EQ(store->solvedN, 2);
  EXPECT_EQ(Re(1, 1), 1.23456789);
}

TEST_F(SolverDialogTest, TypingTheShownDigitsCommitsWhatWasTyped) {
  store->enteredIm[0][0] = 2.0 / 3.0;
  CommitN("1");
  Press(Key::Right);
  ASSERT_EQ(Text(IDC_IMAG), "0.666667");
  TypeOver("0.666667");
  Press(Key::Left);
  EXPECT_EQ(Im(1, 1), 0.666667);
}

TEST_F(SolverDialogTest, AnExactValueStaysWithItsCellWhenTheCursorMoves) {
  store->enteredRe[0][0] = 1.0 / 3.0;
  store->enteredRe[1][0] = 2.0 / 7.0;
  CommitN("2");
  Press(Key::Down);
  Press(Key::Up);
  Press(Key::Down);
  EXPECT_EQ(Re(1, 1), 1.0 / 3.0);
  EXPECT_EQ(Re(2, 1), 2.0 / 7.0);
  EXPECT_EQ(Text(IDC_REAL), "0.285714");
}
