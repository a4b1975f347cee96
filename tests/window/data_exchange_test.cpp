// The data exchange: loading, saving, and where and how a failure stops it.

#include <QLineEdit>

#include "tests/window/test_dialog.h"

namespace {

using window_testing::SelectedText;

// Fills the dialog's boxes, calls UpdateData with true to store them in the members or with false
// to show the members in the boxes, and checks the result, the members and the message. Saving
// goes through count, first, label and second in that order and stops at the first failure, so
// members after that point keep their old values. Closing by OK depends on the same exchange. The
// last test shows a real message box instead of recording it, so a timer has to close it.
struct Boxes {
  const char* count;
  const char* first;
  const char* second;
};

class ExchangeTest : public DialogFixture {
 protected:
  // The label gets a fixed text because no case makes it fail; a changed m_label shows how far the
  // exchange got.
  void Fill(const Boxes& b) {
    dialog->m_countEdit.SetWindowText(b.count);
    dialog->m_firstEdit.SetWindowText(b.first);
    dialog->m_secondEdit.SetWindowText(b.second);
    dialog->m_labelEdit.SetWindowText("ラベル");
  }
  // Values that no case types into a box, so a member still holding one was not written.
  void Preset() {
    dialog->m_n = -5;
    dialog->m_first = -6;
    dialog->m_label = "old";
    dialog->m_second = -7;
  }
};

TEST_F(ExchangeTest, SavingReadsEveryBoxInOrder) {
  Fill({"3", "１．５", "-2e-3"});
  const ExchangeResult r = dialog->UpdateData(true);
  EXPECT_TRUE(r.succeeded);
  EXPECT_EQ(r.failedControl, kNoControlNumber);
  EXPECT_EQ(r.readControls, (std::vector<int>{kCountBox, kFirstBox, kLabelBox, kSecondBox}));
  EXPECT_EQ(dialog->m_n, 3);
  // Full-width digits and a full-width point are read like plain ones.
  EXPECT_EQ(dialog->m_first, 1.5);
  EXPECT_EQ(dialog->m_label, "ラベル");
  EXPECT_EQ(dialog->m_second, -0.002);
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ExchangeTest, LoadingWritesTheMembersIntoTheBoxes) {
  dialog->m_n = 42;
  dialog->m_first = 0.1;
  dialog->m_label = "第 1 式";
  dialog->m_second = 1e300;
  const ExchangeResult r = dialog->UpdateData(false);
  EXPECT_TRUE(r.succeeded);
  EXPECT_EQ(Text(kCountBox), "42");
  EXPECT_EQ(Text(kFirstBox), "0.1");
  EXPECT_EQ(Text(kLabelBox), "第 1 式");
  EXPECT_EQ(Text(kSecondBox), "1e+300");
  dialog->m_first = 1.0 / 3.0;
  dialog->m_n = 0;  // no range check when loading
  EXPECT_TRUE(dialog->UpdateData(false).succeeded);
  // Fifteen significant digits: 1/3 stops after fifteen threes, and 0.1 above shows no rounding
  // tail.
  EXPECT_EQ(Text(kFirstBox), "0.333333333333333");
  EXPECT_TRUE(messages.messages.empty());
}

// Each failure: the message, the box that gets the focus with all its text
// selected, which members changed, which were read.
struct FailureCase {
  Boxes boxes;
  const char* message;
  int failedBox;
  int n;
  double first;
  const char* label;
  double second;
  // A number that fails only the range check is listed here although it is also the failed box,
  // because it was stored first.
  std::vector<int> read;
};

TEST_F(ExchangeTest, TheFirstFailureStopsTheExchangeWithItsMessage) {
  // In the row 101 / x the range failure stops the exchange before x is looked at. In the last row
  // 1 and the label are stored, then 1e999, too large for a double, fails and m_second stays -7.
  const FailureCase cases[] = {
      {{"abc", "1", "2"}, kNotAnIntegerMessage, kCountBox, -5, -6, "old", -7, {}},
      {{"", "1", "2"}, kNotAnIntegerMessage, kCountBox, -5, -6, "old", -7, {}},
      {{"1.0", "1", "2"}, kNotAnIntegerMessage, kCountBox, -5, -6, "old", -7, {}},
      // A rejected n is already stored.
      {{"0", "1", "2"}, kOutOfRangeMessage, kCountBox, 0, -6, "old", -7,
       {kCountBox}},
      {{"101", "x", "2"}, kOutOfRangeMessage, kCountBox, 101, -6, "old",
       -7, {kCountBox}},
      {{"2", "x", "y"}, kNotANumberMessage, kFirstBox, 2, -6, "old", -7, {kCountBox}},
      {{"2", "inf", "2"}, kNotANumberMessage, kFirstBox, 2, -6, "old", -7, {kCountBox}},
      {{"2", "1", "1e999"}, kNotANumberMessage, kSecondBox, 2, 1, "ラベル", -7,
       {kCountBox, kFirstBox, kLabelBox}},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(std::string(c.boxes.count) + " / " + c.boxes.first + " / " + c.boxes.second);
    Preset();
    Fill(c.boxes);
    window_testing::Click(*dialog, kClearButton);  // the focus somewhere else
    messages.messages.clear();
    const ExchangeResult r = dialog->UpdateData(true);
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.failedControl, c.failedBox);
    EXPECT_EQ(r.readControls, c.read);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].kind, MessageBoxKind::Warning);
    EXPECT_EQ(messages.messages[0].caption, "テスト用ダイアログ");
    EXPECT_EQ(messages.messages[0].text, c.message);
    EXPECT_EQ(Focus(), c.failedBox);
    EXPECT_EQ(SelectedText(*dialog, c.failedBox), Text(c.failedBox));
    EXPECT_EQ(dialog->m_n, c.n);
    EXPECT_EQ(dialog->m_first, c.first);
    EXPECT_EQ(dialog->m_label, c.label);
    EXPECT_EQ(dialog->m_second, c.second);
  }
}

TEST_F(ExchangeTest, SelectAllOnFailureDoesNotScrollALongText) {
  const std::string longText = "1" + std::string(200, 'x');
  Fill({"2", longText.c_str(), "0"});
  dialog->UpdateData(true);
  auto* edit = qobject_cast<QLineEdit*>(Widget(kFirstBox));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->selectedText().toStdString(), longText);
  // QLineEdit's own selectAll() would leave the cursor after the last character; at 0 with
  // everything selected, the selection runs from the end backwards.
  EXPECT_EQ(edit->cursorPosition(), 0);  // the start of the text stays in view
}

TEST_F(ExchangeTest, OkClosesOnlyAfterASuccessfulExchange) {
  Fill({"abc", "1", "2"});
  window_testing::Click(*dialog, kOkButton);
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(messages.messages.size(), 1u);
  // The refused OK leaves the dialog usable: corrected text goes through on the second click.
  Fill({"7", "1", "2"});
  window_testing::Click(*dialog, kOkButton);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(dialog->Result(), kIdOk);
  EXPECT_EQ(dialog->m_n, 7);
}

}  // namespace

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

// The real box, closed by a timer as soon as it is up: a modal warning with
// the dialog's caption, and the only one of the action.
TEST(RealMessageBox, IsAModalWarningWithTheDialogsCaption) {
  TestDialog dialog;
  ASSERT_TRUE(window_testing::Open(dialog));
  dialog.exchangeOnKillFocus = true;
  struct Seen {
    std::string caption, text;
    QMessageBox::Icon icon;
    bool modal;
  };
  std::vector<Seen> seen;
  // The message box runs its own event loop inside PressKey, so the test can reach it only through
  // a timer started before the key. Ticks that come before the box is up find no modal widget and
  // leave the work to the next.
  QTimer closer;
  closer.setInterval(5);
  QObject::connect(&closer, &QTimer::timeout, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen.push_back({box->windowTitle().toStdString(), box->text().toStdString(), box->icon(),
                    box->isModal()});
    box->accept();
  });
  closer.start();
  dialog.m_countEdit.SetWindowText("abc");
  window_testing::PressKey(dialog, Key::Tab);
  closer.stop();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "テスト用ダイアログ");
  // The box shows the two lines of the message as two lines.
  EXPECT_EQ(seen[0].text, "整数を入力してください。\nこの欄には整数を 1 つ入力してください（例: 3）。");
  EXPECT_EQ(seen[0].icon, QMessageBox::Warning);
  EXPECT_TRUE(seen[0].modal);
  window_testing::Activate(dialog);
  EXPECT_EQ(window_testing::FocusedControl(dialog), kCountBox);
  // One kill:10 and no kill:11: sending the focus back to the failed box adds no further report,
  // just as it brought up no second message.
  EXPECT_EQ(dialog.Count("kill:10"), 1);
  EXPECT_EQ(dialog.Count("kill:11"), 0);
}

}  // namespace
