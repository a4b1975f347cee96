// The help window: the guide in a box that has the focus and scrolls, a
// window that grows from its layout's size, and three ways to close it.

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <memory>

#include "tests/window/support/window_testing.h"
#include "ui/help_text.h"
#include "ui/help_window.h"
#include "ui/resources/dialog_templates.h"
#include "ui/resources/resource_ids.h"

#include <gtest/gtest.h>

namespace {

// Every test gets a newly opened help window from SetUp, drives it with simulated keys, clicks and
// resizes, and reads back its focus, scroll bars and geometry. The window is held by pointer so
// that a test can replace it with a new one in mid-run. After a resize, pending events are
// processed before anything is measured.
class HelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    help = std::make_unique<HelpWindow>(kHelpText);
    ASSERT_TRUE(window_testing::Open(*help));
  }
  // The window goes first and the events still pending run after it, while the recorders,
  // destroyed later with the fixture, still exist.
  void TearDown() override {
    help.reset();
    window_testing::ProcessEvents();
  }
  QPlainTextEdit* Text() const {
    return qobject_cast<QPlainTextEdit*>(help->ControlWidget(IDC_HELP_TEXT));
  }
  // The lines the guide's paragraphs take at the box's width.
  int WrappedLines() const {
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(Text()->document()->documentLayout());
    int lines = 0;
    for (QTextBlock b = Text()->document()->begin(); b.isValid(); b = b.next()) {
      // A plain text edit lays out its blocks lazily, so a block not yet laid out would count no
      // lines.
      layout->ensureBlockLayout(b);
      lines += b.layout()->lineCount();
    }
    return lines;
  }

  window_testing::MessageBoxRecorder messages;
  window_testing::ModalRunRecorder modalRuns;
  std::unique_ptr<HelpWindow> help;
};

TEST_F(HelpWindowTest, EscapeEnterAndTheCloseButtonCloseIt) {
  const std::function<void(HelpWindow&)> closers[] = {
      [](HelpWindow& w) { window_testing::PressKey(w, Key::Escape); },
      [](HelpWindow& w) { window_testing::PressKey(w, Key::Return); },
      [](HelpWindow& w) { window_testing::Click(w, IDC_HELP_CLOSE); },
  };
  for (const auto& close : closers) {
    // The new window is built before the assignment destroys the old one: SetUp's on the first
    // pass, then the one just closed.
    help = std::make_unique<HelpWindow>(kHelpText);
    ASSERT_TRUE(window_testing::Open(*help));
    // The keys must close the window from the guide box, not only from the button.
    ASSERT_EQ(window_testing::FocusedControl(*help), IDC_HELP_TEXT);
    close(*help);
    EXPECT_FALSE(help->IsOpen());
  }
}

TEST_F(HelpWindowTest, TheGuideHasTheFocusUnselectedAndScrollsByTheKeys) {
  EXPECT_EQ(window_testing::FocusedControl(*help), IDC_HELP_TEXT);
  EXPECT_EQ(window_testing::SelectedText(*help, IDC_HELP_TEXT), "");
  // At its least size the guide is much taller than its box.
  help->Window()->resize(help->Window()->minimumSize());
  window_testing::ProcessEvents();
  QScrollBar* v = Text()->verticalScrollBar();
  ASSERT_GT(v->maximum(), 0);
  window_testing::PressKeyCode(*help, Qt::Key_PageDown);
  EXPECT_GT(v->value(), 0);
  // PageDown has moved the bar off 0, so a return to 0 shows that the key worked.
  window_testing::PressKeyCode(*help, Qt::Key_Home, window_testing::kControl);
  EXPECT_EQ(v->value(), 0);
  window_testing::PressKey(*help, Key::F1);  // no second guide over the first
  EXPECT_TRUE(modalRuns.resources.empty());
  EXPECT_TRUE(help->IsOpen());
}

TEST_F(HelpWindowTest, GrowsFromItsLayoutsSizeAndTheParagraphsRewrap) {
  QWidget* window = help->Window();
  const DialogBaseUnits base = help->BaseUnits();
  const DialogTemplate& layout = HelpWindowTemplate();
  EXPECT_EQ(window->minimumSize(), QSize(DialogUnitsToPixelsX(layout.width, base),
                                         DialogUnitsToPixelsY(layout.height, base)));
  window->resize(window->minimumSize());
  window_testing::ProcessEvents();
  // Counted before the window is widened, since the count follows the box's current width.
  const int narrowLines = WrappedLines();
  const QRect narrowBox = Text()->geometry();
  window->resize(window->minimumSize() * 2);
  window_testing::ProcessEvents();
  // Doubling adds one minimum size to the window, and the box must take all of it: from 400 x 300
  // to 800 x 600, it grows by 400 x 300 and the margins stay.
  EXPECT_EQ(Text()->geometry().size(), narrowBox.size() + window->minimumSize());
  EXPECT_EQ(Text()->horizontalScrollBar()->maximum(), 0);
  // Wider lines, fewer of them.
  EXPECT_LT(WrappedLines(), narrowLines);
}

}  // namespace
