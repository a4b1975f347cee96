// Kill-focus notifications: synchronous with whatever moves the focus, and
// never delivered while a failed exchange shows its message.

#include <QApplication>

#include "tests/window/test_dialog.h"

namespace {

using window_testing::Click;
using window_testing::PressKey;

TEST_F(DialogFixture, SetFocusDeliversTheKillFocusBeforeItReturns) {
  ASSERT_EQ(Focus(), kCountBox);
  bool insideSetFocus = false;
  std::vector<bool> seenInside;
  dialog->onKillFocus = [&](int) { seenInside.push_back(insideSetFocus); };
  insideSetFocus = true;
  dialog->m_firstEdit.SetFocus();
  insideSetFocus = false;
  EXPECT_EQ(dialog->log.back(), "kill:10");
  EXPECT_EQ(seenInside, std::vector<bool>{true});
  EXPECT_EQ(Focus(), kFirstBox);
  EXPECT_TRUE(dialog->m_firstEdit == dialog->GetFocus());
  EXPECT_FALSE(dialog->m_countEdit == dialog->GetFocus());
  EXPECT_TRUE(dialog->m_firstEdit.HasFocus());
  // Focusing the box that has the focus moves nothing.
  dialog->m_firstEdit.SetFocus();
  EXPECT_EQ(dialog->Count("kill:11"), 0);
}

TEST_F(DialogFixture, TabAndClicksDeliverTheKillFocusOfTheBoxLeft) {
  PressKey(*dialog, Key::Tab);
  EXPECT_EQ(dialog->log.back(), "kill:10");
  Click(*dialog, kSecondBox);
  EXPECT_EQ(dialog->log.back(), "kill:11");
  // A click on a button commits the box first, then runs the button.
  Click(*dialog, kRunButton);
  const std::vector<std::string> tail(dialog->log.end() - 2, dialog->log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"kill:12", "click:20"}));
  // Leaving a button delivers nothing.
  Click(*dialog, kFirstBox);
  EXPECT_EQ(dialog->log.back(), "click:20");
}

TEST_F(DialogFixture, TheWindowLosingActivationDeliversTheKillFocus) {
  dialog->m_firstEdit.SetFocus();
  const int before = dialog->Count("kill:11");
  TestDialog other(TestBoxLayout());
  ASSERT_TRUE(window_testing::Open(other));
  EXPECT_EQ(dialog->Count("kill:11"), before + 1);
  // Coming back gives the focus back without a notification.
  window_testing::Activate(*dialog);
  EXPECT_EQ(Focus(), kFirstBox);
  EXPECT_EQ(dialog->Count("kill:11"), before + 1);
}

TEST_F(DialogFixture, AFailedExchangeShowsOneMessageAndDeliversNoKillFocus) {
  dialog->exchangeOnKillFocus = true;
  dialog->m_countEdit.SetWindowText("abc");
  ASSERT_EQ(Focus(), kCountBox);
  PressKey(*dialog, Key::Tab);  // leaving the n box runs its exchange, which fails
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, kNotAnIntegerMessage);
  EXPECT_EQ(Focus(), kCountBox);  // the message put the focus back
  EXPECT_EQ(dialog->Count("kill:10"), 1);
  EXPECT_EQ(dialog->Count("kill:11"), 0);  // the box the Tab aimed at never had the focus
  // One more action, one more message.
  PressKey(*dialog, Key::Tab);
  EXPECT_EQ(messages.messages.size(), 2u);
  EXPECT_EQ(Focus(), kCountBox);
}

TEST_F(DialogFixture, FocusMovedWhileTheMessageIsShownDeliversNothing) {
  dialog->exchangeOnKillFocus = true;
  // As a real message box does, take the focus away while it is shown.
  messages.onMessage = [this](const MessageBoxRequest&) {
    dialog->m_secondEdit.SetFocus();
    dialog->m_labelEdit.SetFocus();
  };
  dialog->m_countEdit.SetWindowText("5");
  Click(*dialog, kFirstBox);
  dialog->m_firstEdit.SetWindowText("x");
  messages.messages.clear();
  const int droppedBefore = dialog->FocusGuard().Dropped();
  Click(*dialog, kRunButton);  // kill:11 -> exchange fails at box 11
  EXPECT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(Focus(), kFirstBox);
  EXPECT_EQ(dialog->Count("kill:11"), 1);
  EXPECT_EQ(dialog->Count("kill:12"), 0);
  EXPECT_EQ(dialog->Count("kill:13"), 0);
  EXPECT_GT(dialog->FocusGuard().Dropped(), droppedBefore);
}

TEST_F(DialogFixture, TwoBadBoxesNeverStartAChainOfMessages) {
  dialog->exchangeOnKillFocus = true;
  dialog->m_countEdit.SetWindowText("abc");
  dialog->m_firstEdit.SetWindowText("x");
  Click(*dialog, kFirstBox);
  messages.messages.clear();
  // Every action is one exchange and one message, whatever box it leaves.
  for (int i = 0; i < 40; ++i) {
    const std::size_t before = messages.messages.size();
    if (i % 3 == 0) PressKey(*dialog, Key::Tab);
    else if (i % 3 == 1) Click(*dialog, kSecondBox);
    else dialog->m_firstEdit.SetFocus();
    window_testing::ProcessEvents();
    ASSERT_LE(messages.messages.size(), before + 1) << "action " << i;
  }
  for (const MessageBoxRequest& m : messages.messages)
    EXPECT_EQ(m.text, kNotAnIntegerMessage);
  EXPECT_EQ(Focus(), kCountBox);
}

TEST_F(DialogFixture, APressWhoseFocusMoveFailsIsDropped) {
  dialog->exchangeOnKillFocus = true;
  dialog->m_countEdit.SetWindowText("0");
  ASSERT_EQ(Focus(), kCountBox);
  // By click and by mnemonic: the box's exchange fails, its message is the
  // only one, the focus is back on the box, and the button did nothing.
  Click(*dialog, kClearButton);
  EXPECT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(dialog->Count("click:21"), 0);
  EXPECT_EQ(Focus(), kCountBox);
  window_testing::PressKeyCode(*dialog, Qt::Key_S, window_testing::kAlt);
  EXPECT_EQ(messages.messages.size(), 2u);
  EXPECT_EQ(dialog->Count("click:20"), 0);
  EXPECT_EQ(Focus(), kCountBox);
  // OK by click: one message, still open.
  Click(*dialog, kOkButton);
  EXPECT_EQ(messages.messages.size(), 3u);
  EXPECT_EQ(dialog->Count("ok"), 0);
  EXPECT_TRUE(dialog->IsOpen());
  // With the box mended the same click goes through.
  dialog->m_countEdit.SetWindowText("4");
  Click(*dialog, kClearButton);
  EXPECT_EQ(messages.messages.size(), 3u);
  EXPECT_EQ(dialog->Count("click:21"), 1);
}

TEST_F(DialogFixture, AnEndingDialogDeliversNoKillFocus) {
  dialog->exchangeOnKillFocus = true;
  dialog->m_countEdit.SetWindowText("5");
  dialog->m_firstEdit.SetFocus();
  dialog->m_firstEdit.SetWindowText("x");  // would fail the exchange of its kill-focus
  messages.messages.clear();
  dialog->log.clear();
  PressKey(*dialog, Key::Escape);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(dialog->log, std::vector<std::string>{"cancel"});
  EXPECT_TRUE(messages.messages.empty());
}

}  // namespace
