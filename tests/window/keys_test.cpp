// Key presses: offered once to PreTranslateMessage with their modifiers,
// consumed there or dispatched; Enter, Escape, mnemonics, F1, copying.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "tests/window/test_dialog.h"
#include "ui/window/application.h"

namespace {

using window_testing::Click;
using window_testing::kAlt;
using window_testing::kControl;
using window_testing::kShift;
using window_testing::PressKey;
using window_testing::PressKeyCode;

TEST_F(DialogFixture, KeysComeWithTheirModifiersAndTarget) {
  struct Case {
    Key key;
    unsigned modifiers;
    bool shift, alt;
  } const cases[] = {
      {Key::Left, kShift, true, false},  {Key::Left, 0, false, false},
      {Key::Right, kShift, true, false}, {Key::Up, kAlt, false, true},
      {Key::Down, kShift | kAlt, true, true},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so a size of 1 means that this press was offered once and keys[0]
    // belongs to this case.
    dialog->keys.clear();
    PressKey(*dialog, c.key, c.modifiers);
    ASSERT_EQ(dialog->keys.size(), 1u);
    const KeyMessage& m = dialog->keys[0];
    EXPECT_EQ(m.key, c.key);
    EXPECT_EQ(m.shift, c.shift);
    EXPECT_EQ(m.alt, c.alt);
    EXPECT_FALSE(m.autoRepeat);
    EXPECT_EQ(m.targetControl, kCountBox);
  }
}

TEST_F(DialogFixture, AConsumedKeyNeverReachesTheBox) {
  auto* edit = qobject_cast<QLineEdit*>(Widget(kCountBox));
  edit->setText("abc");
  edit->setCursorPosition(3);
  PressKey(*dialog, Key::Left);  // consumed by the test dialog
  // A Left that reached the box would have moved the cursor from 3 to 2.
  EXPECT_EQ(edit->cursorPosition(), 3);
  dialog->consume.clear();
  PressKey(*dialog, Key::Left);
  EXPECT_EQ(edit->cursorPosition(), 2);
  // Alt keys are not consumed by the test dialog: they go on.
  dialog->consume = {Key::Left};
  // Left is on the list again and Shift does not exempt it: an unconsumed Shift+Left would have
  // selected back to 1.
  PressKey(*dialog, Key::Left, kShift);
  EXPECT_EQ(edit->cursorPosition(), 2);
}

TEST_F(DialogFixture, AKeyThatTheBoxIgnoresIsStillOfferedOnce) {
  // F5 means nothing to a box and goes on to the dialog; Enter likewise
  // goes on to press the default button.
  PressKeyCode(*dialog, Qt::Key_F5);
  // `keys` is not cleared between the two presses, so the counts run on: 1 after F5, 2 after
  // Enter. A second offer, made when the box passes the key up to the dialog, would show here as 2
  // or 3.
  EXPECT_EQ(dialog->keys.size(), 1u);
  PressKey(*dialog, Key::Return);
  EXPECT_EQ(dialog->keys.size(), 2u);
  // A key without a Key value of its own arrives as Key::Other, and `code` tells which one it was.
  EXPECT_EQ(dialog->keys[0].key, Key::Other);
  EXPECT_EQ(dialog->keys[0].code, Qt::Key_F5);
}

TEST_F(DialogFixture, AutoRepeatGivesOnePressPerRepeat) {
  window_testing::HoldKey(*dialog, Key::Down, 5);
  ASSERT_EQ(dialog->keys.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(dialog->keys[i].key, Key::Down);
    // Of the five presses the first has autoRepeat false and the four after it true; the release
    // that ends the hold adds no entry.
    EXPECT_EQ(dialog->keys[i].autoRepeat, i > 0);
  }
}

TEST_F(DialogFixture, AHandlerMayMoveTheFocusWhileItConsumesTheKey) {
  dialog->onKey = [this](KeyMessage& m) {
    if (m.key != Key::Right) return;
    // SetFocus sends the count box its kill-focus before it returns, which is why "kill:10" must
    // precede "after-focus" in the log.
    dialog->m_firstEdit.SetFocus();
    dialog->log.push_back("after-focus");
    dialog->m_firstEdit.SelectAll();
  };
  dialog->m_firstEdit.SetWindowText("2.5");
  PressKey(*dialog, Key::Right);
  const std::vector<std::string> tail(dialog->log.end() - 2, dialog->log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"kill:10", "after-focus"}));
  EXPECT_EQ(Focus(), kFirstBox);
  // Right would drop the selection if it went on to the newly focused box, so the intact "2.5"
  // shows that the key ended with the handler.
  EXPECT_EQ(window_testing::SelectedText(*dialog, kFirstBox), "2.5");
}

TEST_F(DialogFixture, KeysInAnotherWindowAreNotOffered) {
  TestDialog other(TestBoxLayout());
  ASSERT_TRUE(window_testing::Open(other));
  PressKey(other, Key::Up);
  EXPECT_TRUE(dialog->keys.empty());
  EXPECT_EQ(other.keys.size(), 1u);
}

TEST_F(DialogFixture, EnterInAnEntryBoxPressesTheDefaultButtonWithoutACommit) {
  PressKey(*dialog, Key::Return);
  EXPECT_EQ(dialog->log.back(), "click:20");
  // Box 10 is the count box, which keeps the focus: the button is pressed without the focus moving
  // to it, so no kill-focus is sent.
  EXPECT_EQ(dialog->Count("kill:10"), 0);
  EXPECT_EQ(Focus(), kCountBox);
}

TEST_F(DialogFixture, EnterOnAPushButtonPressesThatButton) {
  Click(*dialog, kSecondBox);
  PressKey(*dialog, Key::Tab);  // second box -> Solve
  PressKey(*dialog, Key::Tab);  // Solve -> Clear
  ASSERT_EQ(Focus(), kClearButton);
  PressKey(*dialog, Key::Return);
  EXPECT_EQ(dialog->log.back(), "click:21");
  EXPECT_EQ(dialog->Count("click:20"), 0);
  // Back in an entry box, Enter is the default button's again.
  Click(*dialog, kFirstBox);
  PressKey(*dialog, Key::Return);
  EXPECT_EQ(dialog->log.back(), "click:20");
}

TEST_F(DialogFixture, EnterInTheMultiLineBoxDoesNothing) {
  dialog->m_textEdit.SetWindowText("a\r\nb\r\n");
  Click(*dialog, kTextBox);
  // Taken after the click, whose own focus change may add entries; from here on Enter must add
  // none.
  const std::size_t before = dialog->log.size();
  PressKey(*dialog, Key::Return);
  EXPECT_EQ(dialog->log.size(), before);
  EXPECT_EQ(dialog->m_textEdit.GetWindowText(), "a\r\nb\r\n");
  EXPECT_TRUE(dialog->IsOpen());
}

TEST_F(DialogFixture, EscapeCancelsWithoutAnExchange) {
  dialog->m_countEdit.SetWindowText("abc");
  // An exchange would meet "abc" in an integer box and show a message; the unchanged 9 and the
  // empty message list together show that none ran.
  dialog->m_n = 9;
  PressKey(*dialog, Key::Escape);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(dialog->Result(), kIdCancel);
  EXPECT_EQ(dialog->m_n, 9);
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(DialogFixture, TheWindowsCloseButtonCancels) {
  dialog->m_countEdit.SetWindowText("abc");
  dialog->Window()->close();
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(dialog->log.back(), "cancel");
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(DialogFixture, MnemonicsPressTheirButtonsAfterTheCommit) {
  PressKeyCode(*dialog, Qt::Key_S, kAlt);
  std::vector<std::string> tail(dialog->log.end() - 2, dialog->log.end());
  // Unlike Enter, a mnemonic takes the focus from the box first, so its kill-focus comes before
  // the click.
  EXPECT_EQ(tail, (std::vector<std::string>{"kill:10", "click:20"}));
  PressKeyCode(*dialog, Qt::Key_C, kAlt);
  EXPECT_EQ(dialog->log.back(), "click:21");
  // Alt+X is the OK button: exchange, then the end.
  dialog->m_countEdit.SetWindowText("3");
  PressKeyCode(*dialog, Qt::Key_X, kAlt);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(dialog->m_n, 3);
}

class HelpCountingApplication : public Application {
 public:
  void OnHelp() override { ++helps; }
  int helps = 0;
};

TEST_F(DialogFixture, F1IsTheApplicationsHelpCommand) {
  HelpCountingApplication app;
  PressKey(*dialog, Key::F1);
  EXPECT_EQ(dialog->log.back(), "help");
  EXPECT_EQ(app.helps, 1);
  Click(*dialog, kTextBox);
  PressKey(*dialog, Key::F1);
  // The multi-line box does not keep F1 for itself either: the count goes from 1 to 2.
  EXPECT_EQ(app.helps, 2);
}

TEST_F(DialogFixture, TheMultiLineBoxSelectsAndCopiesWithTheKeyboard) {
  dialog->consume.clear();
  dialog->m_textEdit.SetWindowText("x[1] = 1\r\nx[2] = 2\r\n");
  Click(*dialog, kTextBox);
  PressKeyCode(*dialog, Qt::Key_A, kControl);
  // QTextCursor gives the paragraph breaks in selected text as U+2029, not as newlines.
  EXPECT_EQ(window_testing::SelectedText(*dialog, kTextBox), "x[1] = 1\u2029x[2] = 2\u2029");
  QApplication::clipboard()->clear();
  PressKeyCode(*dialog, Qt::Key_C, kControl);
  // The text was set with "\r\n", but the copy carries plain "\n".
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "x[1] = 1\nx[2] = 2\n");
}

}  // namespace
