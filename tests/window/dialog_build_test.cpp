// A dialog built from its layout: every control, where it is, how it takes
// the focus, the window's frame, font and icons.

#include <algorithm>

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "tests/window/test_dialog.h"
#include "ui/window/dialog_units.h"

namespace {

using window_testing::PressKey;

TEST_F(DialogFixture, EveryControlOfTheLayoutExistsWithItsNumberAndName) {
  QWidget* window = dialog->Window();
  // The window is dereferenced right below, so a missing one must end the test here, while the
  // plain value checks use EXPECT and let it go on.
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle().toStdString(), "テスト用ダイアログ");
  // A control's object name is its number in decimal, so a search of the window by name must lead
  // to the same widget as the lookup by number.
  for (int number : {kCountBox, kFirstBox, kSecondBox, kLabelBox, kTextBox, kRunButton,
                     kClearButton, kOkButton}) {
    QWidget* w = Widget(number);
    ASSERT_NE(w, nullptr) << number;
    EXPECT_EQ(w->objectName(), QString::number(number));
    EXPECT_FALSE(w->accessibleName().isEmpty()) << number;
    EXPECT_EQ(window->findChild<QWidget*>(QString::number(number)), w);
  }
  EXPECT_NE(qobject_cast<QLineEdit*>(Widget(kCountBox)), nullptr);
  EXPECT_NE(qobject_cast<QLineEdit*>(Widget(kLabelBox)), nullptr);
  EXPECT_NE(qobject_cast<QPlainTextEdit*>(Widget(kTextBox)), nullptr);
  // A button's accessible name is its caption without the mnemonic mark: "&Solve" gives "Solve".
  // The count box has no caption, so its name is made from its number, 10.
  EXPECT_EQ(Widget(kRunButton)->accessibleName().toStdString(), "Solve");
  EXPECT_EQ(Widget(kCountBox)->accessibleName().toStdString(), "control 10");
  // A number that no control has gives null. So does kNoControlNumber, although the layout does
  // hold unnumbered controls.
  EXPECT_EQ(dialog->ControlWidget(999), nullptr);
  EXPECT_EQ(dialog->ControlWidget(kNoControlNumber), nullptr);

  // The unnumbered controls are there too, in layout order.
  const QList<QLabel*> labels = window->findChildren<QLabel*>(QStringLiteral("-1"));
  std::vector<std::string> texts;
  // The icon control is a QLabel too and bears the same "-1" name. Its pixmap is what sets it
  // apart, so only labels without one count as texts.
  for (QLabel* label : labels)
    if (label->pixmap().isNull()) texts.push_back(label->text().toStdString());
  // Sorting frees the comparison from the order of the children. std::string compares bytes as
  // unsigned, so the full-width text, whose UTF-8 starts with 0xEF, comes after "A&B" and "P&&Q".
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"A&B", "P&&Q", "ｎ ＝"}));
  const QList<QGroupBox*> groups = window->findChildren<QGroupBox*>();
  ASSERT_EQ(groups.size(), 1);
  EXPECT_EQ(groups[0]->title().toStdString(), "■入力");
}

TEST_F(DialogFixture, ButtonsCarryTheirMnemonicsAndTheDefault) {
  auto* run = qobject_cast<QPushButton*>(Widget(kRunButton));
  auto* clear = qobject_cast<QPushButton*>(Widget(kClearButton));
  ASSERT_NE(run, nullptr);
  ASSERT_NE(clear, nullptr);
  // The ampersand has to stay in the button's text, since Qt takes the Alt+S shortcut from it.
  EXPECT_EQ(run->text().toStdString(), "&Solve");
  EXPECT_TRUE(run->isDefault());
  EXPECT_FALSE(clear->isDefault());
}

TEST_F(DialogFixture, StylesGiveReadOnlyBoxesAndScrollBars) {
  auto* label = qobject_cast<QLineEdit*>(Widget(kLabelBox));
  auto* text = qobject_cast<QPlainTextEdit*>(Widget(kTextBox));
  auto* count = qobject_cast<QLineEdit*>(Widget(kCountBox));
  EXPECT_TRUE(label->isReadOnly());
  EXPECT_TRUE(label->hasFrame());
  EXPECT_FALSE(count->isReadOnly());
  EXPECT_TRUE(text->isReadOnly());
  // Without wrapping a long line runs on past the right edge, which is what gives the horizontal
  // bar something to scroll.
  EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // Tab stops take the focus by Tab and click, the read-only boxes by click only.
  EXPECT_EQ(count->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(label->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(text->focusPolicy(), Qt::ClickFocus);
}

TEST_F(DialogFixture, GeometryFollowsTheDialogUnitsOfTheFont) {
  const DialogBaseUnits base = dialog->BaseUnits();
  // Base units of zero would turn the expected sizes into zero as well, and the comparisons below
  // would prove little.
  ASSERT_GT(base.cx, 0);
  ASSERT_GT(base.cy, 0);
  QWidget* window = dialog->Window();
  EXPECT_EQ(window->width(), DialogUnitsToPixelsX(200, base));
  EXPECT_EQ(window->height(), DialogUnitsToPixelsY(130, base));
  // Fixed size: not resizable.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  // Position and size are converted one by one. A width worked out as the difference of two
  // converted edges could be a pixel off through rounding.
  const QRect box = Widget(kFirstBox)->geometry();
  EXPECT_EQ(box, QRect(DialogUnitsToPixelsX(60, base), DialogUnitsToPixelsY(10, base),
                       DialogUnitsToPixelsX(40, base), DialogUnitsToPixelsY(12, base)));
}

// A static text one line high in dialog units holds a whole line of the
// font, descenders included (a font's line can be taller than the em that
// the vertical unit counts); it keeps its place and width, and grows only
// downwards.
TEST_F(DialogFixture, StaticTextsHoldAWholeLineOfTheFont) {
  const DialogBaseUnits base = dialog->BaseUnits();
  // Positions and sizes are in dialog units and have to agree with the test layout, 8 units being
  // the height of one text line. A change of these labels in the layout needs the same change
  // here.
  const struct {
    const char* text;
    int x, y, width, height;
  } cases[] = {{"ｎ ＝", 10, 12, 18, 8}, {"A&B", 75, 30, 30, 8}, {"P&&Q", 110, 30, 30, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QLabel* label = nullptr;
    // Unnumbered labels share one object name, so the text is what tells them apart.
    for (QLabel* l : dialog->Window()->findChildren<QLabel*>())
      if (l->text() == QString::fromUtf8(c.text)) label = l;
    ASSERT_NE(label, nullptr);
    const QRect r = label->geometry();
    EXPECT_EQ(r.x(), DialogUnitsToPixelsX(c.x, base));
    EXPECT_EQ(r.y(), DialogUnitsToPixelsY(c.y, base));
    EXPECT_EQ(r.width(), DialogUnitsToPixelsX(c.width, base));
    // Only the height is a lower bound: x, y and width must match exactly, but the label may be
    // taller than its layout says.
    EXPECT_GE(r.height(), DialogUnitsToPixelsY(c.height, base));
    // The contents rectangle leaves out frame and margins, so this measures the room that is
    // really left for the glyphs.
    EXPECT_GE(label->contentsRect().height(), label->fontMetrics().height());
  }
}

TEST_F(DialogFixture, UsesAJapaneseDialogFontAndMeasuresIt) {
  const QFont font = dialog->Window()->font();
  // QFont holds what was asked for, QFontInfo what the system found for it. The family checks need
  // the latter.
  const QFontInfo info(font);
  const QFontMetrics metrics(font);
  const int width52 = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  const DialogBaseUnits base = dialog->BaseUnits();
  // The average width of the 52 letters, rounded to the nearest pixel in integer arithmetic. A
  // width of 350 gives 350 / 26 = 13, then (13 + 1) / 2 = 7; any width from 338 to 389 gives 7
  // too.
  EXPECT_EQ(base.cx, (width52 / 26 + 1) / 2);
  // The vertical unit depends on the face that is installed: the line height of the metrics for
  // this one, the pixel size for the other. On a machine with neither, only the width formula
  // above is checked.
  if (QFontDatabase::families().contains(QStringLiteral("ＭＳ Ｐゴシック"))) {
    EXPECT_EQ(info.family().toStdString(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(base.cy, metrics.height());
  } else if (QFontDatabase::families().contains(QStringLiteral("IPAPGothic"))) {
    // The stand-in, one em high like the face it stands in for: 9 pt is
    // 12 px at 96 dpi.
    EXPECT_EQ(info.family().toStdString(), "IPAPGothic");
    EXPECT_EQ(base.cy, info.pixelSize());
    // The fixed pixel values hold at this resolution alone; at others the relations above still
    // apply.
    if (dialog->Window()->logicalDpiY() == 96) {
      EXPECT_EQ(base.cy, 12);
      EXPECT_EQ(base.cx, 7);
    }
  }
}

TEST_F(DialogFixture, FrameHasAMinimiseButtonButNoMaximise) {
  const Qt::WindowFlags flags = dialog->Window()->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(DialogFixture, IconsReachTheWindowAndTheIconControl) {
  const QIcon icon = dialog->Window()->windowIcon();
  EXPECT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  // Both sizes must be offered by the one window icon, so that the platform can pick the one that
  // suits each place.
  EXPECT_TRUE(sizes.contains(QSize(4, 4)));
  EXPECT_TRUE(sizes.contains(QSize(2, 2)));
  bool found = false;
  // Text labels have a null pixmap and leave the flag alone. If no label carries a picture it
  // stays false and the test fails.
  for (QLabel* label : dialog->Window()->findChildren<QLabel*>())
    if (!label->pixmap().isNull()) found = label->pixmap().size() == QSize(4, 4);
  EXPECT_TRUE(found);
}

TEST_F(DialogFixture, OpensWithTheFirstExchangeAndTheFocusOnTheFirstTabStop) {
  // The first exchange wrote the members' start values into the boxes.
  EXPECT_EQ(Text(kCountBox), "0");
  EXPECT_EQ(Text(kFirstBox), "0");
  EXPECT_EQ(Text(kSecondBox), "0");
  EXPECT_EQ(Focus(), kCountBox);
  // Initialisation must be the first thing logged, ahead of any notification that opening the
  // dialog might cause.
  EXPECT_EQ(dialog->log.front(), "init");
}

// This test makes its own dialog because the result and the hook must be set before the dialog
// opens, and the fixture's dialog is open by the time a test body runs.
TEST(DialogOpen, InitDialogReturningFalseKeepsTheFocusItChose) {
  TestDialog dialog;
  dialog.initResult = false;
  dialog.onInit = [&dialog] { dialog.m_secondEdit.SetFocus(); };
  ASSERT_TRUE(window_testing::Open(dialog));
  EXPECT_EQ(window_testing::FocusedControl(dialog), kSecondBox);
  EXPECT_FALSE(dialog.Create());  // built once only
}

TEST_F(DialogFixture, TabWalksTheTabStopsInLayoutOrder) {
  std::vector<int> order = {Focus()};
  // The layout has six tab stops, so the sixth Tab wraps round to the box the walk started from.
  // The label and text boxes are missing from the expected order because they are no tab stops.
  for (int i = 0; i < 6; ++i) {
    PressKey(*dialog, Key::Tab);
    order.push_back(Focus());
  }
  EXPECT_EQ(order, (std::vector<int>{kCountBox, kFirstBox, kSecondBox, kRunButton, kClearButton,
                                     kOkButton, kCountBox}));
  // The focus is on the first stop again, so one step back must wrap to the last one, the OK
  // button.
  PressKey(*dialog, Key::Tab, window_testing::kShift);
  EXPECT_EQ(Focus(), kOkButton);
}

TEST_F(DialogFixture, ReadOnlyBoxesTakeTheFocusByClickAndLeaveTheTabOrderAlone) {
  window_testing::Click(*dialog, kLabelBox);
  EXPECT_EQ(Focus(), kLabelBox);
  window_testing::Click(*dialog, kTextBox);
  EXPECT_EQ(Focus(), kTextBox);
  // Tab from a box that is no tab stop goes on to the next tab stop.
  PressKey(*dialog, Key::Tab);
  EXPECT_NE(Focus(), kTextBox);
  EXPECT_NE(Focus(), kLabelBox);
}

TEST(DialogModal, RunsModallyUntilEndedAndReturnsTheResult) {
  // The recorder must be in place before DoModal is called. It runs the inside hook while the
  // dialog is up and notes the layout's resource number for each run.
  window_testing::ModalRunRecorder runs;
  runs.inside = [](Dialog& d) {
    EXPECT_TRUE(d.IsOpen());
    EXPECT_TRUE(d.Window()->isVisible());
    EXPECT_TRUE(d.Window()->isModal());
    // The value given here is what DoModal returns below.
    d.EndDialog(kIdOk);
  };
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_EQ(runs.resources, std::vector<int>{900});
}

TEST(DialogModal, AHookThatLeavesTheDialogOpenStillEndsTheRun) {
  // No inside hook is set, so nothing calls EndDialog; the run still finishes, with kIdCancel as
  // its result.
  window_testing::ModalRunRecorder runs;
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"init"}));  // no OnCancel, no exchange
}

TEST_F(DialogFixture, AModalBoxFromAHandlerRunsAndReturns) {
  // The inner box is opened from within the outer dialog's click handler, so its whole run is
  // nested in the Click call below.
  dialog->onClick = [this](int) {
    TestDialog box(TestBoxLayout(), dialog.get());
    box.DoModal();
    // The box's window outlives its modal run, so its parent can still be checked after DoModal
    // has returned.
    EXPECT_EQ(box.Window()->parentWidget(), dialog->Window());
  };
  window_testing::Click(*dialog, kClearButton);
  // 901 is the number of the small box layout. It being the sole entry shows that the handler ran
  // once and that the outer dialog was not run modally.
  EXPECT_EQ(modalRuns.resources, std::vector<int>{901});
  EXPECT_TRUE(dialog->IsOpen());
}

}  // namespace
