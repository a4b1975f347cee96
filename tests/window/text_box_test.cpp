// Setting and reading box texts: whole texts, line ends, the scroll
// position of a multi-line box, select-all, the modified flag.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "tests/window/test_dialog.h"

namespace {

// Line i carries its one-based number and ends in a break: Lines(2, 3) gives "<1> xxx", "<2> xxx"
// and an empty last line. Box positions count from zero, so the line at index 56 is "<57>".
std::string Lines(int count, int width) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += '<';
    text += std::to_string(i);
    text += "> ";
    text.append(static_cast<std::size_t>(width), 'x');
    text += "\r\n";
  }
  return text;
}

TEST_F(DialogFixture, AMultiLineBoxTakesCrLfLinesAndGivesThemBack) {
  dialog->m_textEdit.SetWindowText("one\r\ntwo\r\n");
  auto* box = qobject_cast<QPlainTextEdit*>(Widget(kTextBox));
  EXPECT_EQ(box->blockCount(), 3);  // "one", "two", and the empty line after the last break
  EXPECT_EQ(box->document()->findBlockByNumber(0).text().toStdString(), "one");
  // Qt holds lines as blocks without their break characters, so the CR LF pairs have to be rebuilt
  // on reading.
  EXPECT_EQ(dialog->m_textEdit.GetWindowText(), "one\r\ntwo\r\n");
  dialog->m_textEdit.SetWindowText("");
  EXPECT_EQ(dialog->m_textEdit.GetWindowText(), "");
}

TEST_F(DialogFixture, ASingleLineBoxTakesTheWholeText) {
  dialog->m_firstEdit.SetWindowText("1.234568");
  EXPECT_EQ(dialog->m_firstEdit.GetWindowText(), "1.234568");
  // Setting a text does not run the exchange, so a box meant for a number may hold any text.
  dialog->m_firstEdit.SetWindowText("ｘ[1]の係数");
  EXPECT_EQ(dialog->m_firstEdit.GetWindowText(), "ｘ[1]の係数");
}

TEST_F(DialogFixture, ANewTextKeepsTheScrollPositionWhereItCan) {
  auto* box = qobject_cast<QPlainTextEdit*>(Widget(kTextBox));
  dialog->m_textEdit.SetWindowText(Lines(100, 300));
  // Lets the layout settle first: a scroll bar cuts a value to its current maximum, so 56 would be
  // lost while the range is still too short.
  window_testing::ProcessEvents();
  QScrollBar* v = box->verticalScrollBar();
  QScrollBar* h = box->horizontalScrollBar();
  ASSERT_GT(v->maximum(), 60);
  v->setValue(56);  // the user looks at equation 57
  h->setValue(40);
  dialog->m_textEdit.SetWindowText(Lines(100, 310));  // one more term in every line
  // The vertical bar counts lines, so value 56 puts block 56, which is "<57>", at the top edge.
  // The check at a point inside the box shows that the view really is there and not just the bar.
  EXPECT_EQ(v->value(), 56);
  EXPECT_EQ(h->value(), 40);
  EXPECT_EQ(box->cursorForPosition(QPoint(2, 2)).blockNumber(), 56);
  // A shorter text: as far down as it goes.
  dialog->m_textEdit.SetWindowText(Lines(10, 5));
  // Ten lines cannot be scrolled to 56, so the old position is cut to the new maximum.
  EXPECT_EQ(v->value(), v->maximum());
  EXPECT_LT(v->value(), 56);
}

TEST_F(DialogFixture, ReplacingALineKeepsTheOtherLinesThePlaceAndTheModifiedFlag) {
  auto* box = qobject_cast<QPlainTextEdit*>(Widget(kTextBox));
  dialog->m_textEdit.SetWindowText(Lines(100, 300));
  window_testing::ProcessEvents();
  QScrollBar* v = box->verticalScrollBar();
  QScrollBar* h = box->horizontalScrollBar();
  v->setValue(56);
  h->setValue(40);
  const int widest = h->maximum();
  // Indexes count from zero: 57 is a line in the middle, 0 becomes empty, and 99 is the last line
  // with text, now longer than the rest so that the horizontal range has to grow.
  dialog->m_textEdit.ReplaceLine(57, "<58> changed");
  dialog->m_textEdit.ReplaceLine(0, "");
  dialog->m_textEdit.ReplaceLine(99, "<100> last, much longer " + std::string(400, 'y'));
  EXPECT_GT(h->maximum(), widest) << "the scroll bar reaches the end of the longer line";
  // The same when only the end of a line is new.
  const int wider = h->maximum();
  // The old line is "<51> " and 300 x, so the new one differs just by the 800 z added at its end.
  // The range must grow even if an update touches no more than that tail.
  dialog->m_textEdit.ReplaceLine(50, "<51> " + std::string(300, 'x') + std::string(800, 'z'));
  EXPECT_GT(h->maximum(), wider);
  std::string expected = Lines(100, 300);
  // Does the same replacement on a plain string, as an independent answer to compare with. It
  // steps over one break for each line before the index, then replaces up to the next break. This
  // relies on each line ending in CR LF, as Lines makes them; the new lines hold no breaks, so
  // later indexes still fit.
  const auto replace = [&expected](int index, const std::string& line) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) start = expected.find("\r\n", start) + 2;
    expected.replace(start, expected.find("\r\n", start) - start, line);
  };
  replace(57, "<58> changed");
  replace(0, "");
  replace(99, "<100> last, much longer " + std::string(400, 'y'));
  replace(50, "<51> " + std::string(300, 'x') + std::string(800, 'z'));
  EXPECT_EQ(dialog->m_textEdit.GetWindowText(), expected);
  EXPECT_EQ(v->value(), 56);
  EXPECT_EQ(h->value(), 40);
  // The flag is checked both ways: a replacement neither sets it when clear nor clears it when
  // set.
  EXPECT_FALSE(dialog->m_textEdit.IsModified());
  dialog->m_textEdit.SetModified(true);
  dialog->m_textEdit.ReplaceLine(3, "<4>");
  EXPECT_TRUE(dialog->m_textEdit.IsModified());

  // No such line (the empty one after the last break counts as line 100).
  const std::string before = dialog->m_textEdit.GetWindowText();
  // Indexes 0 to 100 exist, so 101 is the first one past the end. A single-line box ignores the
  // call and keeps the "0" that came from m_first.
  dialog->m_textEdit.ReplaceLine(101, "beyond");
  dialog->m_textEdit.ReplaceLine(-1, "before");
  dialog->m_firstEdit.ReplaceLine(0, "a single-line box");
  EXPECT_EQ(dialog->m_textEdit.GetWindowText(), before);
  EXPECT_EQ(Text(kFirstBox), "0");
}

TEST_F(DialogFixture, ALineReplacedByOneWithTheSameStartOrEndComesOutWhole) {
  // These pairs catch an update that keeps the common start and end but counts characters twice.
  // From "abcabc" to "abc" the common start is 3 long and so is the common end, yet the new line
  // has just 3 characters to share between them. "aXa" and "aa" test a change in the middle.
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"abcabc", "abc"}, {"abc", "abcabc"}, {"aXa", "aa"},   {"aa", "aXa"},
      {"", ""},          {"", "x"},         {"x", ""},       {"same", "same"},
      {"<1>  x[1] = 5", "<1>  x[1] = 55"},  {"<1>  2x[1]+x[2] = 0", "<1>  x[1]+x[2] = 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
    dialog->m_textEdit.SetWindowText(std::string("first\r\n") + c.before + "\r\nlast\r\n");
    dialog->m_textEdit.ReplaceLine(1, c.after);
    EXPECT_EQ(dialog->m_textEdit.GetWindowText(), std::string("first\r\n") + c.after + "\r\nlast\r\n");
  }
}

TEST_F(DialogFixture, SelectAllSelectsTheWholeTextWithoutScrolling) {
  auto* box = qobject_cast<QPlainTextEdit*>(Widget(kTextBox));
  dialog->m_textEdit.SetWindowText(Lines(50, 10));
  window_testing::ProcessEvents();
  box->verticalScrollBar()->setValue(20);
  dialog->m_textEdit.SelectAll();
  EXPECT_EQ(box->verticalScrollBar()->value(), 20);
  // Sizes are compared, not strings: Qt puts a paragraph separator between selected blocks where
  // the plain text has a newline, one character each.
  EXPECT_EQ(box->textCursor().selectedText().size(), box->toPlainText().size());
  dialog->m_firstEdit.SetWindowText("12345");
  dialog->m_firstEdit.SelectAll();
  EXPECT_EQ(window_testing::SelectedText(*dialog, kFirstBox), "12345");
}

// The first character shown at the left edge of a single-line box.
int FirstShownPosition(QLineEdit* edit) {
  edit->repaint();  // the box works out its view when it paints
  const QRect r = edit->contentsRect();
  // One pixel inside the left edge at mid-height, so the point falls on the text. The result is a
  // character index, and above 0 means that the start of the text is scrolled out of view.
  return edit->cursorPositionAt(QPoint(r.left() + 1, r.center().y()));
}

TEST_F(DialogFixture, SelectAllKeepsTheViewOfASingleLineBoxAfterTyping) {
  // A text longer than the box, typed: the box shows its end. Selecting
  // all (as a failed exchange does) leaves that view alone.
  auto* edit = qobject_cast<QLineEdit*>(Widget(kFirstBox));
  dialog->m_firstEdit.SetWindowText("");
  window_testing::Click(*dialog, kFirstBox);
  // 65 characters, enough to overflow the box. The final x makes it no number, which the failing
  // exchange below depends on.
  const std::string typed = "1.25" + std::string(60, '7') + "x";
  window_testing::TypeText(*dialog, typed);
  const int shown = FirstShownPosition(edit);
  ASSERT_GT(shown, 0);
  dialog->m_firstEdit.SelectAll();
  EXPECT_EQ(window_testing::SelectedText(*dialog, kFirstBox), typed);
  EXPECT_EQ(FirstShownPosition(edit), shown);
  // Leaving the box fails its exchange: the message, the focus back, all
  // selected, and still the same part of the text in view.
  dialog->m_countEdit.SetWindowText("5");
  dialog->exchangeOnKillFocus = true;
  window_testing::PressKey(*dialog, Key::Tab);
  // A single message also shows that handing the focus back did not bring up a second one.
  ASSERT_EQ(messages.messages.size(), 1u);
  ASSERT_EQ(Focus(), kFirstBox);
  EXPECT_EQ(window_testing::SelectedText(*dialog, kFirstBox), typed);
  EXPECT_EQ(FirstShownPosition(edit), shown);
}

TEST_F(DialogFixture, TheModifiedFlagTellsTypingFromSetting) {
  dialog->m_firstEdit.SetWindowText("1.5");
  EXPECT_FALSE(dialog->m_firstEdit.IsModified());
  window_testing::Click(*dialog, kFirstBox);
  window_testing::TypeText(*dialog, "7");
  EXPECT_TRUE(dialog->m_firstEdit.IsModified());
  // Setting a text clears the flag that typing had set.
  dialog->m_firstEdit.SetWindowText("1.5");
  EXPECT_FALSE(dialog->m_firstEdit.IsModified());
  dialog->m_firstEdit.SetModified(true);
  EXPECT_TRUE(dialog->m_firstEdit.IsModified());
  dialog->m_firstEdit.SetModified(false);
  EXPECT_FALSE(dialog->m_firstEdit.IsModified());
}

TEST_F(DialogFixture, TypedFullWidthTextIsReadAsItsAsciiTwin) {
  window_testing::ReplaceText(*dialog, kCountBox, "１２");
  window_testing::ReplaceText(*dialog, kFirstBox, "－０．５");
  window_testing::ReplaceText(*dialog, kSecondBox, "３ｅ２");
  // One exchange reads all three: "３ｅ２" is 3e2, so 300. Both doubles can be held exactly, so plain
  // equality is enough.
  const ExchangeResult r = dialog->UpdateData(true);
  EXPECT_TRUE(r.succeeded);
  EXPECT_EQ(dialog->m_n, 12);
  EXPECT_EQ(dialog->m_first, -0.5);
  EXPECT_EQ(dialog->m_second, 300.0);
}

TEST(EditBoxUnbound, DoesNothingAndReadsEmpty) {
  // No dialog has bound this box, so setters must do nothing, and the "x" is not kept for later
  // reading.
  EditBox box;
  EXPECT_FALSE(box.IsBound());
  box.SetWindowText("x");
  box.SetFocus();
  box.SelectAll();
  EXPECT_EQ(box.GetWindowText(), "");
  EXPECT_FALSE(box.IsModified());
  EXPECT_TRUE(box.Handle().IsNull());
  // Even with a null handle the box does not equal an empty one, so two missing windows do not
  // pass for the same window.
  EXPECT_FALSE(box == WindowHandle());
}

}  // namespace
