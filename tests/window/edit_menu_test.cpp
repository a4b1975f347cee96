// The edit boxes' right-click menu: the program's own items, enabled as far
// as they can act on the box, and acting on it.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>

#include "tests/window/test_dialog.h"

namespace {

using window_testing::ChoosePopupMenuItem;
using window_testing::EnabledPopupMenuItems;
using window_testing::PopupMenuItems;

const std::vector<std::string> kEditMenu = {"元に戻す(&U)", "",          "切り取り(&T)", "コピー(&C)",
                                            "貼り付け(&P)", "削除(&D)", "",             "すべて選択(&A)"};
// A read-only box has no undo of its own.
const std::vector<std::string> kReadOnlyMenu(kEditMenu.begin() + 2, kEditMenu.end());

class EditMenuTest : public DialogFixture {
 protected:
  // A right click in the middle of box `number`.
  void RightClickBox(int number) {
    QWidget* box = Widget(number);
    const QPoint centre = box->mapTo(dialog->Window(), box->rect().center());
    window_testing::RightClick(*dialog, centre.x(), centre.y());
  }
};

TEST_F(EditMenuTest, ItemsAreEnabledAsFarAsTheyCanAct) {
  const struct {
    const char* what;
    int box;
    const char* text;
    bool selectAll;
    const char* clipboard;
    std::vector<std::string> enabled;
  } cases[] = {
      {"entry box, nothing selected, clipboard empty", kFirstBox, "1.5", false, "",
       {"すべて選択(&A)"}},
      {"entry box, all selected, text to paste", kFirstBox, "1.5", true, "2",
       {"切り取り(&T)", "コピー(&C)", "貼り付け(&P)", "削除(&D)"}},
      {"empty entry box", kFirstBox, "", false, "2", {"貼り付け(&P)"}},
      {"read-only label, all selected", kLabelBox, "第 1 式", true, "2", {"コピー(&C)"}},
      {"read-only text box, nothing selected", kTextBox, "a\r\nb\r\n", false, "2",
       {"すべて選択(&A)"}},
      {"read-only text box, all selected", kTextBox, "a\r\nb\r\n", true, "2", {"コピー(&C)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    EditBox box;
    DataExchange bind(*dialog, false);
    bind.Control(c.box, box);
    box.SetWindowText(c.text);
    if (c.selectAll) box.SelectAll();
    RightClickBox(c.box);
    ASSERT_TRUE(window_testing::PopupMenuOpen());
    EXPECT_EQ(PopupMenuItems(), c.box == kFirstBox ? kEditMenu : kReadOnlyMenu);
    EXPECT_EQ(EnabledPopupMenuItems(), c.enabled);
    window_testing::ClosePopupMenus();
  }
}

TEST_F(EditMenuTest, CopyFromAReadOnlyTextBox) {
  dialog->m_textEdit.SetWindowText("x[1] = 1\r\nx[2] = 2\r\n");
  RightClickBox(kTextBox);
  ASSERT_TRUE(ChoosePopupMenuItem("すべて選択(&A)"));
  RightClickBox(kTextBox);
  ASSERT_TRUE(ChoosePopupMenuItem("コピー(&C)"));
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "x[1] = 1\nx[2] = 2\n");
  EXPECT_EQ(dialog->m_textEdit.GetWindowText(), "x[1] = 1\r\nx[2] = 2\r\n");
}

TEST_F(EditMenuTest, CutPasteDeleteAndUndoEditAnEntryBoxAsTyping) {
  dialog->m_firstEdit.SetWindowText("12");
  dialog->m_firstEdit.SetFocus();
  dialog->m_firstEdit.SelectAll();
  RightClickBox(kFirstBox);
  ASSERT_TRUE(ChoosePopupMenuItem("切り取り(&T)"));
  EXPECT_EQ(Text(kFirstBox), "");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "12");
  EXPECT_TRUE(dialog->m_firstEdit.IsModified());
  RightClickBox(kFirstBox);
  ASSERT_TRUE(ChoosePopupMenuItem("貼り付け(&P)"));
  RightClickBox(kFirstBox);
  ASSERT_TRUE(ChoosePopupMenuItem("貼り付け(&P)"));
  EXPECT_EQ(Text(kFirstBox), "1212");
  RightClickBox(kFirstBox);
  ASSERT_TRUE(ChoosePopupMenuItem("元に戻す(&U)"));
  EXPECT_EQ(Text(kFirstBox), "12");
  dialog->m_firstEdit.SelectAll();
  RightClickBox(kFirstBox);
  ASSERT_TRUE(ChoosePopupMenuItem("削除(&D)"));
  EXPECT_EQ(Text(kFirstBox), "");
  // The menu moved no focus: no kill-focus for the box on the way.
  EXPECT_EQ(dialog->Count("kill:11"), 0);
  EXPECT_EQ(Focus(), kFirstBox);
}

TEST_F(EditMenuTest, ProgramCommandsLeadTheMenuAndRunOnceItHasClosed) {
  bool canPaste = false;
  int runs = 0;
  bool menuOpenWhileRunning = true;
  dialog->m_textEdit.SetMenuCommands({
      {"貼り付け元(&X)", [&] { return canPaste; }, [&] { ++runs; }},
      {"書き出し(&Y)", {}, [&] {
         ++runs;
         menuOpenWhileRunning = window_testing::PopupMenuOpen();
       }},
  });
  std::vector<std::string> expected = {"貼り付け元(&X)", "書き出し(&Y)", ""};
  expected.insert(expected.end(), kReadOnlyMenu.begin(), kReadOnlyMenu.end());

  for (const bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    canPaste = enabled;
    RightClickBox(kTextBox);
    ASSERT_TRUE(window_testing::PopupMenuOpen());
    EXPECT_EQ(PopupMenuItems(), expected);
    const auto on = EnabledPopupMenuItems();
    EXPECT_EQ(std::count(on.begin(), on.end(), "貼り付け元(&X)"), enabled ? 1 : 0);
    EXPECT_EQ(std::count(on.begin(), on.end(), "書き出し(&Y)"), 1);
    window_testing::ClosePopupMenus();
  }

  RightClickBox(kTextBox);
  ASSERT_TRUE(ChoosePopupMenuItem("書き出し(&Y)"));
  QTRY_COMPARE(runs, 1);
  EXPECT_FALSE(menuOpenWhileRunning);

  // Other boxes keep the plain edit menu.
  RightClickBox(kFirstBox);
  EXPECT_EQ(PopupMenuItems(), kEditMenu);
  window_testing::ClosePopupMenus();
}

TEST_F(EditMenuTest, TheBoxsOwnItemsGiveWayToProgramCommands) {
  // A command with the label of a box item stands for it; one with the
  // mnemonic of a box item gives that item another letter, the first free
  // one of its English name (Copy: C, O).
  bool undone = false;
  dialog->m_textEdit.SetMenuCommands({
      {"元に戻す(&U)", {}, [&] { undone = true; }},
      {"書き出し(&c)", {}, [] {}},
  });
  RightClickBox(kTextBox);
  const std::vector<std::string> expected = {"元に戻す(&U)", "書き出し(&c)", "", "切り取り(&T)", "コピー(&O)",
                                             "貼り付け(&P)", "削除(&D)", "", "すべて選択(&A)"};
  EXPECT_EQ(PopupMenuItems(), expected);
  ASSERT_TRUE(window_testing::PressPopupMenuKey(Qt::Key_U));
  QTRY_VERIFY(undone);
}

TEST_F(EditMenuTest, ARightClickRefusedTheFocusOpensNoMenu) {
  // The press moves the focus as a left click does; the box left behind
  // holds no number, so its message comes and the focus goes back to it.
  dialog->m_countEdit.SetWindowText("5");
  dialog->m_secondEdit.SetWindowText("2");
  dialog->exchangeOnKillFocus = true;
  window_testing::ReplaceText(*dialog, kFirstBox, "1.2.3");
  for (const int target : {kTextBox, kSecondBox}) {
    SCOPED_TRACE(target);
    const std::size_t before = messages.messages.size();
    window_testing::RightClickControl(*dialog, target);
    EXPECT_EQ(messages.messages.size(), before + 1);
    EXPECT_EQ(Focus(), kFirstBox);
    EXPECT_FALSE(window_testing::PopupMenuOpen());
  }
  // Once the box holds a number the right click takes the focus and opens
  // the menu; a later menu of the same box is not held back either.
  window_testing::ReplaceText(*dialog, kFirstBox, "1.5");
  const std::size_t before = messages.messages.size();
  for (int i = 0; i < 2; ++i) {
    window_testing::RightClickControl(*dialog, kTextBox);
    EXPECT_TRUE(window_testing::PopupMenuOpen());
    window_testing::ClosePopupMenus();
    window_testing::Activate(*dialog);  // the offscreen platform activates no window itself
    EXPECT_EQ(Focus(), kTextBox);
  }
  EXPECT_EQ(messages.messages.size(), before);
}

}  // namespace
