// Modal runs: while a modal box is open, the dialogs beneath it take no keys,
// no mnemonics and no clicks, even when the window system hands one of them
// the activation; the activation goes back to the box.

#include <QApplication>
#include <QTest>

#include "tests/window/test_dialog.h"

namespace {

using window_testing::PressKey;
using window_testing::PressKeyCode;

// What reaches the dialog beneath while a box runs over it.
struct Beneath {
  std::vector<std::string> log;
  std::size_t keysOffered = 0;
  QWidget* activeAfter = nullptr;
};

class ModalRunTest : public DialogFixture {
 protected:
  // Runs a box over the dialog; inside its loop, the dialog is made the
  // active window (as a window manager may do when a message box over it
  // closes) and `act` drives it.
  Beneath RunBoxAndDrive(const std::function<void()>& act) {
    Beneath seen;
    modalRuns.inside = [&](Dialog& box) {
      // The box's opening has taken the activation (and the dialog's box
      // has had its kill-focus).
      window_testing::ProcessEvents();
      const std::size_t logBefore = dialog->log.size();
      const std::size_t keysBefore = dialog->keys.size();
      // Activated without waiting: the layer hands the activation back.
      dialog->Window()->activateWindow();
      QApplication::setActiveWindow(dialog->Window());
      act();
      window_testing::ProcessEvents();
      (void)QTest::qWaitFor([&box] { return QApplication::activeWindow() == box.Window(); }, 500);
      seen.log.assign(dialog->log.begin() + static_cast<long>(logBefore), dialog->log.end());
      seen.keysOffered = dialog->keys.size() - keysBefore;
      seen.activeAfter = QApplication::activeWindow();
      EXPECT_TRUE(box.IsOpen());
    };
    TestDialog box(TestBoxLayout(), dialog.get());
    box.DoModal();
    seenBox = box.Window();
    return seen;
  }
  QWidget* seenBox = nullptr;
};

TEST_F(ModalRunTest, KeysMnemonicsAndClicksDoNotReachTheDialogBeneath) {
  const struct {
    const char* what;
    std::function<void(TestDialog&)> act;
  } cases[] = {
      {"Return", [](TestDialog& d) { PressKey(d, Key::Return); }},
      {"Escape", [](TestDialog& d) { PressKey(d, Key::Escape); }},
      {"Right", [](TestDialog& d) { PressKey(d, Key::Right); }},
      {"Alt+C", [](TestDialog& d) { PressKeyCode(d, Qt::Key_C, window_testing::kAlt); }},
      {"Alt+Space", [](TestDialog& d) { PressKey(d, Key::Space, window_testing::kAlt); }},
      {"click", [](TestDialog& d) { window_testing::Click(d, kClearButton); }},
      {"typing", [](TestDialog& d) { window_testing::TypeText(d, "12"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string countBefore = Text(kCountBox);
    const Beneath seen = RunBoxAndDrive([&] { c.act(*dialog); });
    EXPECT_EQ(seen.log, std::vector<std::string>{});
    EXPECT_EQ(seen.keysOffered, 0u);
    EXPECT_FALSE(window_testing::PopupMenuOpen());
    window_testing::ClosePopupMenus();
    EXPECT_EQ(Text(kCountBox), countBefore);
    EXPECT_TRUE(dialog->IsOpen());
    window_testing::Activate(*dialog);
  }
}

// The box's opening takes the focus from a box that does not parse: one
// message. The dialog activated for a moment beneath the box (as after that
// message closes) owes no second kill-focus when the activation goes back.
TEST_F(ModalRunTest, ABadBoxLeftForTheModalBoxShowsOneMessage) {
  dialog->exchangeOnKillFocus = true;
  dialog->m_countEdit.SetWindowText("abc");
  for (int round = 0; round < 3; ++round) {
    const Beneath seen = RunBoxAndDrive([] {});
    EXPECT_EQ(seen.log, std::vector<std::string>{});
  }
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, kNotAnIntegerMessage);
  EXPECT_EQ(dialog->Count("kill:10"), 1);
}

TEST_F(ModalRunTest, TheActivationGoesBackToTheBox) {
  const Beneath seen = RunBoxAndDrive([] {});
  EXPECT_EQ(seen.activeAfter, seenBox);
}

TEST_F(ModalRunTest, OnceTheBoxHasClosedTheDialogTakesKeysAgain) {
  RunBoxAndDrive([] {});
  window_testing::Activate(*dialog);
  PressKey(*dialog, Key::Return);
  EXPECT_EQ(dialog->log.back(), "click:20");
}

}  // namespace
