// Whole systems through the clipboard from the equation box: paste by
// Ctrl+V, Shift+Insert and the box's menu, copy, and undo of a paste or a
// Clear.

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "exchange/system_reader.h"
#include "exchange/system_writer.h"
#include "tests/ui/solver_dialog_fixture.h"
#include "ui/window/clipboard.h"

using window_testing::kControl;
using window_testing::kShift;

namespace {

const std::vector<std::string> kListingMenu = {
    "元に戻す(&U)", "連立方程式を貼り付け(&P)", "連立方程式をコピー(&C)", "Octave/numpy 形式でコピー(&O)",
    "極形式で表示(&R)", "",
    "切り取り(&T)", "コピー(&Y)",               "貼り付け(&S)",           "削除(&D)",                  "",
    "すべて選択(&A)"};

// A 2 × 3 system and its listing.
constexpr const char* kPastedGrid = "1+2i\t3\t-i\n4\t(0+1j)\t-2.5\n";
constexpr const char* kPastedListing = "<1>  (1+2i)x[1]+3x[2] = -i\r\n<2>  4x[1]+ix[2] = -2.5\r\n";

// Everything a paste may change, to compare before and after.
struct DialogState {
  std::vector<double> entries;
  int n;
  int equation;
  int term;
  std::vector<std::string> texts;

  bool operator==(const DialogState&) const = default;
};

class ClipboardDialogTest : public SolverDialogTest {
 protected:
  void Prefill() override { FillDistinct(*store, 3); }

  // n = 3 committed, the cursor moved to (2, 3), solved, the focus in the
  // equation box.
  void StartWithASolvedSystem() {
    CommitN("3");
    Press(Key::Down);
    Press(Key::Right);
    Press(Key::Right);
    Press(Key::Right);
    Press(Key::Right);
    ASSERT_EQ(Equation(), 2);
    ASSERT_EQ(Term(), 3);
    Click(IDC_SOLVE);
    ASSERT_FALSE(Text(IDC_SOLUTION).empty());
    Click(IDC_LISTING);
    ASSERT_EQ(Focus(), IDC_LISTING);
  }

  DialogState State() const {
    DialogState state;
    for (const auto* grid : {&store->enteredRe, &store->enteredIm}) {
      for (const auto& row : *grid) state.entries.insert(state.entries.end(), row.begin(), row.end());
    }
    state.n = dialog->m_n;
    state.equation = Equation();
    state.term = Term();
    for (const int box : {IDC_N, IDC_REAL, IDC_IMAG, IDC_EQUATION_LABEL, IDC_TERM_LABEL, IDC_LISTING, IDC_SOLUTION})
      state.texts.push_back(Text(box));
    return state;
  }

  void RightClickListing() { RightClick(IDC_LISTING); }

  void RightClick(int control) {
    QWidget* box = dialog->ControlWidget(control);
    const QPoint centre = box->mapTo(dialog->Window(), box->rect().center());
    window_testing::RightClick(*dialog, centre.x(), centre.y());
    ASSERT_TRUE(window_testing::PopupMenuOpen());
  }

  // Chooses a listing-menu item and lets its command run.
  void ChooseFromListingMenu(const std::string& item) {
    RightClickListing();
    ASSERT_TRUE(window_testing::ChoosePopupMenuItem(item));
    QTest::qWait(0);
    window_testing::ProcessEvents();
  }

  void ExpectPastedSystem() {
    EXPECT_EQ(MessageCount(), 0u) << LastMessage();
    EXPECT_EQ(dialog->m_n, 2);
    EXPECT_EQ(Text(IDC_N), "2");
    const double expected[2][3][2] = {{{1, 2}, {3, 0}, {0, -1}}, {{4, 0}, {0, 1}, {-2.5, 0}}};
    for (int e = 1; e <= kStoreSize; ++e) {
      for (int t = 1; t <= kStoreSize; ++t) {
        const bool inside = e <= 2 && t <= 3;
        ASSERT_EQ(Re(e, t), inside ? expected[e - 1][t - 1][0] : 0.0) << e << ", " << t;
        ASSERT_EQ(Im(e, t), inside ? expected[e - 1][t - 1][1] : 0.0) << e << ", " << t;
      }
    }
    EXPECT_EQ(Equation(), 1);
    EXPECT_EQ(Term(), 1);
    EXPECT_EQ(Text(IDC_EQUATION_LABEL), "第 1 式");
    EXPECT_EQ(Text(IDC_TERM_LABEL), "ｘ[1]の係数");
    EXPECT_EQ(Text(IDC_REAL), "1");
    EXPECT_EQ(Text(IDC_IMAG), "2");
    EXPECT_EQ(Text(IDC_LISTING), kPastedListing);
    EXPECT_EQ(Text(IDC_SOLUTION), "");
  }
};

TEST_F(ClipboardDialogTest, CtrlVShiftInsertAndTheMenuPasteAWholeSystem) {
  const struct {
    const char* how;
    std::function<void()> paste;
  } ways[] = {
      {"Ctrl+V", [this] { window_testing::PressKeyCode(*dialog, Qt::Key_V, kControl); }},
      {"Shift+Insert", [this] { window_testing::PressKeyCode(*dialog, Qt::Key_Insert, kShift); }},
      {"menu", [this] { ChooseFromListingMenu("連立方程式を貼り付け(&P)"); }},
  };
  StartWithASolvedSystem();
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    FillDistinct(*store, 3);
    SetClipboardText(kPastedGrid);
    way.paste();
    ExpectPastedSystem();
    EXPECT_EQ(Focus(), IDC_LISTING);
  }
  // The exact answer went with the old system's solution text.
  RightClick(IDC_SOLUTION);
  const std::vector<std::string> enabled = window_testing::EnabledPopupMenuItems();
  EXPECT_EQ(std::count(enabled.begin(), enabled.end(), "厳密解を分数でコピー(&F)"), 0);
  window_testing::ClosePopupMenus();
  // The paste is the system: Solve works on it.
  Click(IDC_SOLVE);
  EXPECT_EQ(store->solvedN, 2);
}

TEST_F(ClipboardDialogTest, PasteFromTheMenuReplacesAHalfTypedPartBoxWithoutAMessage) {
  StartWithASolvedSystem();
  // Text that is no number typed into the real-part box, which keeps the
  // focus: a right click on the equation box does not take it.
  Click(IDC_REAL);
  TypeOver("1.2.3");
  SetClipboardText(kPastedGrid);
  ChooseFromListingMenu("連立方程式を貼り付け(&P)");
  ExpectPastedSystem();
  EXPECT_EQ(Focus(), IDC_REAL);
  // The box shows the pasted cell selected: a key typed now replaces it.
  EXPECT_TRUE(WhollySelected(IDC_REAL)) << Selected(IDC_REAL);
  // Leaving the box stores the pasted value it now shows.
  Click(IDC_LISTING);
  EXPECT_EQ(MessageCount(), 0u);
  EXPECT_EQ(Re(1, 1), 1.0);
  EXPECT_EQ(Text(IDC_LISTING), kPastedListing);
}

TEST_F(ClipboardDialogTest, AFailedPasteChangesNothingAndSaysWhy) {
  StartWithASolvedSystem();
  const struct {
    std::function<void()> fill;
    const char* message;
  } cases[] = {
      {[] { SetClipboardText("1 2 3 4\n4 5 6 7\n7 1+2k 9 10\n"); },
       "3 行目の 2 番目の値「\u20681+2k\u2069」は数値として読めません。"},
      {[] { SetClipboardText("1\t2\n3\t4\n"); },
       "右辺定数がありません。値は 2 行とも 2 個ですが、各行 3 個（係数 2 個と右辺定数）必要です。"},
      {[] { SetClipboardText(""); }, "貼り付けるテキストが空です。"},
      {[] {
         auto* image = new QMimeData;
         image->setImageData(QImage(2, 2, QImage::Format_RGB32));
         QApplication::clipboard()->setMimeData(image);
       },
       "クリップボードにテキストがありません。"},
      {[] { SetClipboardText(std::string(kMaxPasteBytes * 2, '1')); },
       "貼り付けるテキストが大きすぎます。8 MB（8388608 バイト）までです。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const DialogState before = State();
    const std::size_t messagesBefore = MessageCount();
    c.fill();
    window_testing::PressKeyCode(*dialog, Qt::Key_End, kControl);  // nothing selected
    window_testing::PressKeyCode(*dialog, Qt::Key_V, kControl);
    ASSERT_EQ(MessageCount(), messagesBefore + 1);
    EXPECT_EQ(messages.messages.back().kind, MessageBoxKind::Warning);
    EXPECT_EQ(messages.messages.back().caption, dialog->Caption());
    EXPECT_EQ(LastMessage(), c.message);
    EXPECT_TRUE(State() == before);
    // The focus back in the box after the message, its whole text selected.
    EXPECT_EQ(Focus(), IDC_LISTING);
    QString whole = QString::fromStdString(window_testing::ControlText(*dialog, IDC_LISTING));
    whole.replace(QLatin1Char('\n'), QChar(0x2029));  // how a selection writes line ends
    EXPECT_EQ(Selected(IDC_LISTING), whole.toStdString());
    // Nothing to take back: the failed paste was no change.
    EXPECT_FALSE(dialog->CanUndoSystem());
  }
}

TEST_F(ClipboardDialogTest, AnOwnerThatDoesNotAnswerOrAHugeClipboardChangesNothing) {
  StartWithASolvedSystem();
  const struct {
    ClipboardStatus status;
    const char* message;
  } cases[] = {
      {ClipboardStatus::NoAnswer, "クリップボードの内容を受け取れませんでした。"},
      {ClipboardStatus::TooLarge, "貼り付けるテキストが大きすぎます。8 MB（8388608 バイト）までです。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const DialogState before = State();
    const std::size_t messagesBefore = MessageCount();
    window_testing::ClipboardStandIn owner({c.status, {}});
    {
      window_testing::WorkerGate gate;
      window_testing::PressKeyCode(*dialog, Qt::Key_V, kControl);
      ASSERT_TRUE(gate.WaitEntered());
      // Busy while the owner is asked.
      QTRY_VERIFY_WITH_TIMEOUT(QApplication::overrideCursor() != nullptr, 5000);
      EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    }
    window_testing::WaitForTask(*dialog);
    EXPECT_EQ(owner.reads, 1);
    EXPECT_EQ(owner.limit, kMaxPasteBytes);
    ASSERT_EQ(MessageCount(), messagesBefore + 1);
    EXPECT_EQ(LastMessage(), c.message);
    EXPECT_TRUE(State() == before);
    EXPECT_FALSE(dialog->CanUndoSystem());
  }
  // Escape while the owner is asked gives the paste up without a word.
  const DialogState before = State();
  const std::size_t messagesBefore = MessageCount();
  window_testing::ClipboardStandIn owner({ClipboardStatus::Text, kPastedGrid});
  window_testing::WorkerGate gate;
  window_testing::PressKeyCode(*dialog, Qt::Key_V, kControl);
  ASSERT_TRUE(gate.WaitEntered());
  window_testing::PressKey(*dialog, Key::Escape);
  gate.Open();
  ASSERT_TRUE(gate.WaitLeft());
  window_testing::ProcessEvents();
  EXPECT_EQ(MessageCount(), messagesBefore);
  EXPECT_TRUE(State() == before);
  EXPECT_TRUE(dialog->IsOpen());
}

TEST_F(ClipboardDialogTest, UndoBringsBackTheSystemBeforeAPaste) {
  StartWithASolvedSystem();
  const DialogState before = State();
  SetClipboardText(kPastedGrid);
  window_testing::PressKeyCode(*dialog, Qt::Key_V, kControl);
  ASSERT_EQ(dialog->m_n, 2);
  ASSERT_TRUE(dialog->CanUndoSystem());
  // The pasted system solved: its answer goes with it.
  Click(IDC_SOLVE);
  ASSERT_FALSE(Text(IDC_SOLUTION).empty());
  Click(IDC_LISTING);

  window_testing::PressKeyCode(*dialog, Qt::Key_Z, kControl);
  DialogState expected = before;
  expected.texts.back() = "";  // the solution box stays empty: it was the old system's
  EXPECT_TRUE(State() == expected);
  EXPECT_EQ(Text(IDC_REAL), FormatNumber(Re(2, 3)));
  EXPECT_EQ(Text(IDC_TERM_LABEL), "ｘ[3]の係数");
  // One level: a second Ctrl+Z changes nothing.
  EXPECT_FALSE(dialog->CanUndoSystem());
  window_testing::PressKeyCode(*dialog, Qt::Key_Z, kControl);
  EXPECT_TRUE(State() == expected);
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(ClipboardDialogTest, ARepeatThatChangesNothingKeepsTheLevelToUndo) {
  const struct {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"Ctrl+V held down",
       [this] {
         SetClipboardText(kPastedGrid);
         for (int i = 0; i < 3; ++i) window_testing::PressKeyCode(*dialog, Qt::Key_V, kControl);
       }},
      {"Clear pressed twice",
       [this] {
         Click(IDC_CLEAR);
         Click(IDC_CLEAR);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithASolvedSystem();
    const DialogState before = State();
    c.act();
    ASSERT_TRUE(dialog->CanUndoSystem());
    ChooseFromListingMenu("元に戻す(&U)");
    DialogState expected = before;
    expected.texts.back() = "";
    EXPECT_TRUE(State() == expected);
  }
}

TEST_F(ClipboardDialogTest, UndoFromTheMenuBringsBackTheSystemBeforeClear) {
  StartWithASolvedSystem();
  const DialogState before = State();
  Click(IDC_CLEAR);
  ASSERT_EQ(Re(1, 1), 0.0);
  ASSERT_EQ(Text(IDC_LISTING), "");
  ChooseFromListingMenu("元に戻す(&U)");
  DialogState expected = before;
  expected.texts.back() = "";
  EXPECT_TRUE(State() == expected);
  EXPECT_EQ(Text(IDC_LISTING), ExpectedListing(3));
  // The restored listing is current: a commit that changes nothing keeps it.
  Click(IDC_REAL);
  Click(IDC_LISTING);
  EXPECT_EQ(Text(IDC_LISTING), ExpectedListing(3));
}

TEST_F(ClipboardDialogTest, TheEquationBoxMenuOffersEachItemOnce) {
  StartWithASolvedSystem();
  RightClickListing();
  EXPECT_EQ(window_testing::PopupMenuItems(), kListingMenu);
  const std::vector<std::string> enabled = {"連立方程式を貼り付け(&P)", "連立方程式をコピー(&C)",
                                            "Octave/numpy 形式でコピー(&O)", "極形式で表示(&R)", "すべて選択(&A)"};
  EXPECT_EQ(window_testing::EnabledPopupMenuItems(), enabled);
  window_testing::ClosePopupMenus();
  // The part boxes keep their plain edit menu and their own paste.
  Click(IDC_REAL);
  SetClipboardText("12.5");
  window_testing::PressKeyCode(*dialog, 'A', kControl);
  window_testing::PressKeyCode(*dialog, Qt::Key_V, kControl);
  EXPECT_EQ(Text(IDC_REAL), "12.5");
  EXPECT_EQ(dialog->m_n, 3);
  EXPECT_FALSE(dialog->CanUndoSystem());
}

TEST_F(ClipboardDialogTest, UndoBringsBackTheLastAcceptedNNotARefusedOne) {
  for (const char* refused : {"0", "101"}) {
    SCOPED_TRACE(refused);
    StartWithASolvedSystem();
    const DialogState before = State();
    Press(Key::Left, kShift);
    TypeOver(refused);
    Press(Key::Tab);
    ASSERT_EQ(MessageCount(), 1u);
    ASSERT_EQ(Focus(), IDC_N);
    // The menu opened without leaving the n box, which still holds its text.
    SetClipboardText(kPastedGrid);
    ChooseFromListingMenu("連立方程式を貼り付け(&P)");
    ASSERT_EQ(dialog->m_n, 2);
    Click(IDC_LISTING);
    window_testing::PressKeyCode(*dialog, Qt::Key_Z, kControl);
    DialogState expected = before;
    expected.texts.back() = "";
    EXPECT_TRUE(State() == expected);
    EXPECT_EQ(Text(IDC_N), "3");
    EXPECT_EQ(Text(IDC_LISTING), ExpectedListing(3));
    // The n the undo brought back is one the box takes.
    Press(Key::Down);
    Press(Key::Left, kShift);
    Press(Key::Tab);
    EXPECT_EQ(MessageCount(), 1u) << LastMessage();
    messages.messages.clear();
  }
}

TEST_F(ClipboardDialogTest, AfterAPartBoxsMessageNoMenuOpens) {
  StartWithASolvedSystem();
  Click(IDC_REAL);
  for (const int box : {IDC_LISTING, IDC_SOLUTION}) {
    SCOPED_TRACE(box);
    window_testing::Activate(*dialog);  // as after a message box on a desktop
    TypeOver("1.2.3");
    const std::size_t before = MessageCount();
    window_testing::RightClickControl(*dialog, box);
    EXPECT_EQ(MessageCount(), before + 1);
    EXPECT_FALSE(window_testing::PopupMenuOpen());
    EXPECT_EQ(Focus(), IDC_REAL);
  }
  window_testing::Activate(*dialog);
  TypeOver("2");
  window_testing::RightClickControl(*dialog, IDC_LISTING);
  EXPECT_EQ(window_testing::PopupMenuItems(), kListingMenu);
  window_testing::ClosePopupMenus();
  EXPECT_EQ(Re(2, 3), 2.0);
}

TEST_F(ClipboardDialogTest, TheSolutionBoxMenuHasNoUndo) {
  StartWithASolvedSystem();
  RightClick(IDC_SOLUTION);
  const std::vector<std::string> items = {"厳密解を分数でコピー(&F)", "解を数値でコピー(&N)",
                                          "解を SymPy 形式でコピー(&S)", "極形式で表示(&R)", "",
                                          "切り取り(&T)", "コピー(&C)",
                                          "貼り付け(&P)", "削除(&D)", "", "すべて選択(&A)"};
  EXPECT_EQ(window_testing::PopupMenuItems(), items);
  window_testing::ClosePopupMenus();
}

TEST_F(ClipboardDialogTest, CopyPutsTheWholeSystemOnTheClipboard) {
  StartWithASolvedSystem();
  store->enteredRe[0][0] = 0.1;
  store->enteredIm[0][0] = -1e-300;
  ChooseFromListingMenu("連立方程式をコピー(&C)");
  EXPECT_EQ(ClipboardText(), WriteSystemGrid(*store, 3));
  EXPECT_EQ(ClipboardText()->substr(0, 13), "0.1-1e-300i\t1");
  ChooseFromListingMenu("Octave/numpy 形式でコピー(&O)");
  EXPECT_EQ(ClipboardText(), WriteSystemMatrix(*store, 3));
  // And back: the copied system pastes to the same entries.
  const DialogState before = State();
  window_testing::PressKeyCode(*dialog, Qt::Key_V, kControl);
  EXPECT_EQ(State().entries, before.entries);
}

}  // namespace
