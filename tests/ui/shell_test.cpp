// The two layouts as built, the resources, the system menu, the version box,
// the help command and the icon.

#include <QAccessible>
#include <QPushButton>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/solver_dialog_fixture.h"
#include "ui/about_dialog.h"
#include "ui/help_text.h"
#include "ui/help_window.h"
#include "ui/resources/dialog_templates.h"
#include "ui/resources/strings.h"
#include "ui/resources/version_info.h"
#include "ui/solver_app.h"
#include "ui/window/paint_context.h"
#include "ui/window/system_menu.h"

namespace {

// Every text that the dialog shows in a static text or a group box caption.
std::vector<std::string> StaticTexts(const Dialog& dialog) {
  // Gathers from all descendants of the window, labels first and then group captions. Callers look
  // texts up with Contains or count them, so the order carries no meaning.
  std::vector<std::string> texts;
  for (QLabel* label : dialog.Window()->findChildren<QLabel*>())
    texts.push_back(label->text().toStdString());
  for (QGroupBox* group : dialog.Window()->findChildren<QGroupBox*>())
    texts.push_back(group->title().toStdString());
  return texts;
}

// Matches a whole text byte for byte, never a part of one: "ver2.1" and "Ver2.1", or one space and
// two, are different texts here.
bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

TEST_F(SolverDialogTest, EveryNumberedControlOfTheMainLayoutExists) {
  // One row per control that the code addresses by number. A null text means that the shown text
  // is not compared, since a box's content is not part of the layout.
  struct Expected {
    int number;
    const char* text;  // a button's text; nullptr for a box
    const char* accessibleName;  // what an assistive tool reads
  };
  const Expected controls[] = {
      {IDC_N, nullptr, "ｎ (未知数の数)"},
      {IDC_REAL, nullptr, "係数の実部"},
      {IDC_IMAG, nullptr, "係数の虚部"},
      {IDC_SOLVE, "&Solve", "Solve"},
      {IDC_CLEAR, "&Clear", "Clear"},
      {IDC_VERSION, "&Version", "Version"},
      {IDC_EXIT, "E&xit", "Exit"},
      {IDC_EQUATION_LABEL, nullptr, "式"},
      {IDC_TERM_LABEL, nullptr, "項"},
      {IDC_SOLUTION, nullptr, "解"},
      {IDC_LISTING, nullptr, "方程式"},
  };
  for (const Expected& c : controls) {
    QWidget* widget = dialog->ControlWidget(c.number);
    // Asserted, not expected, because the lines after it dereference the widget. The number is
    // streamed so that a failure names the row.
    ASSERT_NE(widget, nullptr) << c.number;
    // The object name is the control number in decimal, so a widget can be traced back to its
    // template entry.
    EXPECT_EQ(widget->objectName().toStdString(), std::to_string(c.number));
    EXPECT_EQ(widget->accessibleName().toStdString(), c.accessibleName) << c.number;
    if (c.text != nullptr) {
      EXPECT_EQ(Text(c.number), c.text);
    }
  }
  EXPECT_TRUE(qobject_cast<QPushButton*>(dialog->ControlWidget(IDC_SOLVE))->isDefault());
  // The title has three spaces before "ver2.1". The static text of the main layout has one, and
  // the version box has two and a capital V, so the three strings cannot share one constant.
  EXPECT_EQ(dialog->Window()->windowTitle().toStdString(), "Kesto Vantor for Windows95   ver2.1");
}

namespace {

// What an assistive tool reads as the description of control `number`.
std::string AccessibleDescription(const Dialog& dialog, int number) {
  // The query gives null when there is no widget or no interface for it. The empty string returned
  // then matches no expected description, so the test fails instead of crashing.
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(dialog.ControlWidget(number));
  return a != nullptr ? a->text(QAccessible::Description).toStdString() : std::string();
}

}  // namespace

TEST_F(SolverDialogTest, ThePartBoxesDescribeTheCellAtTheCursor) {
  // The cases build on each other and cannot be reordered. Right goes from a cell's real part to
  // its imaginary part, then to the next cell's real part. Two presses from x[1] therefore reach
  // x[2]; after Down, three more end on the imaginary part of x[3], and two more on that of the
  // constant. Two Lefts from there come back to the imaginary part of x[3].
  const struct {
    std::vector<Key> keys;  // pressed one after the other from the last case
    const char* real;
    const char* imag;
  } cases[] = {
      {{}, "第 1 式 ｘ[1]の係数 実部", "第 1 式 ｘ[1]の係数 虚部"},
      {{Key::Right, Key::Right}, "第 1 式 ｘ[2]の係数 実部", "第 1 式 ｘ[2]の係数 虚部"},
      {{Key::Down}, "第 2 式 ｘ[2]の係数 実部", "第 2 式 ｘ[2]の係数 虚部"},
      {{Key::Right, Key::Right, Key::Right}, "第 2 式 ｘ[3]の係数 実部", "第 2 式 ｘ[3]の係数 虚部"},
      {{Key::Right, Key::Right}, "第 2 式 右辺定数 実部", "第 2 式 右辺定数 虚部"},
      {{Key::Left, Key::Left}, "第 2 式 ｘ[3]の係数 実部", "第 2 式 ｘ[3]の係数 虚部"},
      {{Key::Up}, "第 1 式 ｘ[3]の係数 実部", "第 1 式 ｘ[3]の係数 虚部"},
  };
  // With n = 3 the fourth term is the right-hand constant, which the fifth case relies on.
  CommitN("3");
  for (const auto& c : cases) {
    for (Key key : c.keys) Press(key);
    // Both boxes are read after each case, whichever has the focus: the two descriptions must
    // follow the cursor together.
    EXPECT_EQ(AccessibleDescription(*dialog, IDC_REAL), c.real);
    EXPECT_EQ(AccessibleDescription(*dialog, IDC_IMAG), c.imag);
  }
  // Leaving the n box puts the cursor, and the descriptions, back on (1, 1).
  Press(Key::Left, window_testing::kShift);
  // The cursor stood on equation 1, term 3 before the n box was entered, so a description of x[1]
  // can only come from the reset on leaving that box.
  Press(Key::Tab);
  EXPECT_EQ(AccessibleDescription(*dialog, IDC_REAL), "第 1 式 ｘ[1]の係数 実部");
  EXPECT_EQ(AccessibleDescription(*dialog, IDC_IMAG), "第 1 式 ｘ[1]の係数 虚部");
}

TEST_F(SolverDialogTest, EachEntryBoxIsTiedToItsLabels) {
  // The imaginary box stands between two labels, a plus sign before it and the unit after it, and
  // must be tied to both.
  const struct {
    int box;
    std::vector<std::string> labels;
  } cases[] = {
      {IDC_N, {"ｎ ＝", "(1≦ｎ≦100)"}},
      {IDC_REAL, {"＝"}},
      {IDC_IMAG, {"＋", "ｉ"}},
  };
  for (const auto& c : cases) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(dialog->ControlWidget(c.box));
    ASSERT_NE(a, nullptr);
    std::vector<std::string> labels;
    // The Label filter yields only the interfaces that label this box; other relations would add
    // names that the table does not list.
    for (const auto& [label, relation] : a->relations(QAccessible::Label))
      labels.push_back(label->text(QAccessible::Name).toStdString());
    // Both lists are sorted because the order in which relations are reported is not part of what
    // is tested.
    std::sort(labels.begin(), labels.end());
    std::vector<std::string> expected = c.labels;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(labels, expected) << c.box;
  }
}

TEST_F(SolverDialogTest, EveryTextOfTheMainLayoutIsShown) {
  const std::vector<std::string> texts = StaticTexts(*dialog);
  const char* expected[] = {
      "ｎ ＝",
      "＝",
      "■未知数の数",
      "(1≦ｎ≦100)",
      "■係数決定",
      "■解 (不定解は媒介変数 ｔ[ｎ] を用いて表します)",
      "Kesto Vantor for Windows95 ver2.1",
      "Copyright (C) 2026 Kesto Vantor",
      "＋",
      "ｉ",
      "■方程式 (係数が入力されていない式は [No Data] とします)",
      "■Button",
      "：",
  };
  for (const char* text : expected) EXPECT_TRUE(Contains(texts, text)) << text;
  // The expected texts are all different, so finding each one and having the same count proves
  // that no other label or caption is shown.
  EXPECT_EQ(texts.size(), std::size(expected));
}

TEST_F(SolverDialogTest, TabWalksTheTabStopsInLayoutOrder) {
  // The n box comes last because the focus starts there: the first Tab leaves it and the seventh
  // closes the ring.
  const int order[] = {IDC_REAL, IDC_IMAG, IDC_SOLVE, IDC_CLEAR, IDC_VERSION, IDC_EXIT, IDC_N};
  for (int expected : order) {
    Press(Key::Tab);
    EXPECT_EQ(Focus(), expected);
  }
  // Every box is left with its initial content, and leaving it that way must not bring up a
  // message.
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(SolverDialogTest, TheReadOnlyBoxesTakeTheFocusOnlyWhenClicked) {
  for (int box : {IDC_EQUATION_LABEL, IDC_TERM_LABEL, IDC_LISTING, IDC_SOLUTION}) {
    // Click focus keeps these boxes out of the Tab ring while a click can still put the focus in
    // them, for instance to select and copy text.
    EXPECT_EQ(dialog->ControlWidget(box)->focusPolicy(), Qt::ClickFocus) << box;
    Click(box);
    EXPECT_EQ(Focus(), box);
  }
}

TEST(SolverLayoutTest, TheTemplatesHoldEveryControlInTabOrder) {
  // Only the template data is checked here; no window is built. The references stay in use below,
  // where the lookup by number is compared with their addresses.
  const DialogTemplate& main = SolverDialogTemplate();
  EXPECT_EQ(main.resource, 102);
  EXPECT_EQ(main.width, 305);
  EXPECT_EQ(main.height, 251);
  EXPECT_EQ(main.fontName, "ＭＳ Ｐゴシック");
  EXPECT_EQ(main.pointSize, 9);
  EXPECT_TRUE(main.minimizeBox);
  EXPECT_TRUE(main.sizingBorder);
  EXPECT_TRUE(main.maximizeBox);
  // Asserted because fixed positions, up to index 20, are read below. Inserting a control before
  // one of them shifts the indices in this test.
  ASSERT_EQ(main.controls.size(), 24u);
  std::vector<int> tabStops;
  for (const ControlTemplate& c : main.controls)
    if (c.style & kStyleTabStop) tabStops.push_back(c.number);
  // This is the ring that TabWalksTheTabStopsInLayoutOrder goes round, written from its start: the
  // order of the controls in the template is the Tab order.
  EXPECT_EQ(tabStops, (std::vector<int>{IDC_N, IDC_REAL, IDC_IMAG, IDC_SOLVE, IDC_CLEAR,
                                        IDC_VERSION, IDC_EXIT}));
  const ControlTemplate& listing = main.controls[20];
  EXPECT_EQ(listing.number, IDC_LISTING);
  EXPECT_EQ(listing.x, 17);
  EXPECT_EQ(listing.y, 100);
  EXPECT_EQ(listing.width, 205);
  EXPECT_EQ(listing.height, 56);
  EXPECT_TRUE(listing.style & kStyleWantReturn);
  EXPECT_TRUE(listing.style & kStyleReadOnly);
  EXPECT_EQ(main.controls[3].kind, ControlKind::DefaultPushButton);

  const DialogTemplate& about = AboutDialogTemplate();
  EXPECT_EQ(about.resource, 100);
  EXPECT_EQ(about.caption, "■Version Information - Kesto Vantor");
  EXPECT_EQ(about.width, 215);
  EXPECT_EQ(about.height, 43);
  // Guards the reads of controls 0 to 3 that follow.
  ASSERT_EQ(about.controls.size(), 4u);
  EXPECT_EQ(about.controls[0].kind, ControlKind::Icon);
  EXPECT_EQ(about.controls[0].iconResource, 128);
  EXPECT_EQ(about.controls[1].text, "Kesto Vantor for Windows95  Ver2.1");
  EXPECT_TRUE(about.controls[1].style & kStyleNoPrefix);
  EXPECT_EQ(about.controls[3].number, 1);
  EXPECT_EQ(about.controls[3].text, "OK");
  // Addresses are compared, so the lookup has to return the very object that the accessor returns,
  // not an equal copy. A number without a template gives null.
  EXPECT_EQ(FindDialogTemplate(102), &main);
  EXPECT_EQ(FindDialogTemplate(100), &about);
  EXPECT_EQ(FindDialogTemplate(103), &HelpWindowTemplate());
  EXPECT_EQ(FindDialogTemplate(101), nullptr);
}

TEST(SolverLayoutTest, StringsAndVersionInformation) {
  EXPECT_EQ(LoadResourceString(101), "ﾊﾞｰｼﾞｮﾝ情報(QRV) (&A)...");
  // A number without a string gives an empty text and no error.
  EXPECT_EQ(LoadResourceString(102), "");
  const VersionInfo& v = ProgramVersionInfo();
  EXPECT_EQ(v.fileVersion, (std::array<int, 4>{2, 1, 0, 1}));
  EXPECT_EQ(v.productVersion, (std::array<int, 4>{2, 1, 0, 1}));
  // These are C strings; the STREQ form compares their characters, where EXPECT_EQ would compare
  // pointers.
  EXPECT_STREQ(v.fileVersionText, "2, 1, 0, 1");
  EXPECT_STREQ(v.productVersionText, "2, 1, 0, 1");
  EXPECT_STREQ(v.productName, "Kesto Vantor");
  EXPECT_STREQ(v.internalName, "QRV");
  EXPECT_STREQ(v.originalFilename, "QRV.EXE");
  EXPECT_STREQ(v.legalCopyright, kCopyrightLine);
  EXPECT_EQ(v.language, 0x0411);
}

// --- System menu and version box ----------------------------------------------------

TEST_F(SolverDialogTest, TheSystemMenuKeepsSizeAndMaximiseAndEndsWithTheVersionItem) {
  // A separator is noted as an empty text, so the one list below checks the texts, their order and
  // the places of both separators.
  std::vector<std::string> items;
  for (const SystemMenuItem& item : dialog->GetSystemMenu()->Items())
    items.push_back(item.separator ? "" : item.text);
  EXPECT_EQ(items, (std::vector<std::string>{"元のサイズに戻す(&R)", "移動(&M)", "サイズ変更(&S)",
                                             "最小化(&N)", "最大化(&X)", "", "閉じる(&C)", "",
                                             "極形式で表示(&P)",
                                             "ﾊﾞｰｼﾞｮﾝ情報(QRV) (&A)..."}));
  EXPECT_EQ(dialog->GetSystemMenu()->Items().back().command, IDM_VERSION);
}

TEST_F(SolverDialogTest, TheVersionItemOfThePopupMenuOpensTheVersionBox) {
  Press(Key::Space, window_testing::kAlt);
  ASSERT_TRUE(window_testing::PopupMenuOpen());
  // The version item must stay last: this test and the one on the system menu's items both take it
  // from the back of the list.
  EXPECT_EQ(window_testing::PopupMenuItems().back(), "ﾊﾞｰｼﾞｮﾝ情報(QRV) (&A)...");
  ASSERT_TRUE(window_testing::ChoosePopupMenuItem("ﾊﾞｰｼﾞｮﾝ情報(QRV) (&A)..."));
  EXPECT_EQ(modalRuns.resources, std::vector<int>{IDD_ABOUTBOX});
  EXPECT_TRUE(dialog->IsOpen());
}

// The version box runs its modal loop after the menu that chose it has
// closed; the dialog lives on, and the menu opens again, by the mouse and by
// the item's letter.
TEST_F(SolverDialogTest, TheVersionItemChosenByClickOrLetterLeavesTheDialogWorking) {
  // Events are processed inside the modal run, so whatever the closing menu left in the queue is
  // delivered while the version box is up, as in a real modal loop.
  modalRuns.inside = [](Dialog&) { window_testing::ProcessEvents(); };
  Press(Key::Space, window_testing::kAlt);
  ASSERT_TRUE(window_testing::ChoosePopupMenuItem("ﾊﾞｰｼﾞｮﾝ情報(QRV) (&A)..."));
  Press(Key::Space, window_testing::kAlt);
  // 'A' is the letter marked by "(&A)" in the item's text; changing that mark in the string
  // resource breaks this step.
  ASSERT_TRUE(window_testing::PressPopupMenuKey('A'));
  EXPECT_EQ(modalRuns.resources, (std::vector<int>{IDD_ABOUTBOX, IDD_ABOUTBOX}));
  EXPECT_FALSE(window_testing::PopupMenuOpen());
  EXPECT_TRUE(dialog->IsOpen());
  // The modal runs may have taken the activation away, and the keys typed by CommitN need an
  // active window.
  window_testing::Activate(*dialog);
  CommitN("2");
  EXPECT_EQ(Focus(), IDC_REAL);
}

TEST_F(SolverDialogTest, SystemCommands16To31OpenTheVersionBoxAndNoOthers) {
  // 16 to 31 is 0x10 to 0x1F: the low four bits of a system command do not count, so each of the
  // sixteen values must open the box once.
  for (int id = 16; id <= 31; ++id) dialog->OnSysCommand(id, 0);
  EXPECT_EQ(modalRuns.resources.size(), 16u);
  // 15 and 32 are the neighbours of the range. 0x110 and 0x1010 end in the byte 0x10, so a
  // comparison of the low byte alone would wrongly accept them.
  for (int id : {0, 1, 15, 32, 33, 48, 0x110, 0x1010, kSysCommandSize, kSysCommandMaximize})
    dialog->OnSysCommand(id, 0);
  EXPECT_EQ(modalRuns.resources.size(), 16u);
  EXPECT_TRUE(dialog->IsOpen());
}

TEST_F(SolverDialogTest, TheCloseItemClosesLikeEscape) {
  // Leaves an n outside 1 to 100 typed but not committed. Had closing tried to commit it, a
  // message would have been counted below.
  TypeOver("0");
  dialog->OnSysCommand(kSysCommandClose, 0);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(dialog->Result(), kIdCancel);
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(SolverDialogTest, TheVersionButtonShowsTheVersionBoxAfterCommitting) {
  CommitN("1");
  // The 8 is only typed at this point. The click on Version has to commit it to cell (1, 1) before
  // the box opens.
  TypeOver("8");
  std::vector<std::string> texts;
  std::string caption;
  std::string okText;
  // The texts are copied while the box is up, since its window is at hand only during the run; the
  // checks come after the click has returned.
  modalRuns.inside = [&](Dialog& about) {
    texts = StaticTexts(about);
    caption = about.Window()->windowTitle().toStdString();
    okText = window_testing::ControlText(about, 1);
  };
  Click(IDC_VERSION);
  EXPECT_EQ(Re(1, 1), 8.0);
  EXPECT_EQ(modalRuns.resources, std::vector<int>{IDD_ABOUTBOX});
  EXPECT_EQ(caption, "■Version Information - Kesto Vantor");
  EXPECT_EQ(okText, "OK");
  EXPECT_TRUE(Contains(texts, "Kesto Vantor for Windows95  Ver2.1"));
  EXPECT_TRUE(Contains(texts, "Copyright (C) 2026 Kesto Vantor"));
  // Twice in a row: a fresh box each time.
  Click(IDC_VERSION);
  // The list of runs grows over the whole test, so two entries mean one run per click.
  EXPECT_EQ(modalRuns.resources.size(), 2u);
}

TEST(AboutDialogTest, ShowsTheIconAndClosesWithOk) {
  window_testing::MessageBoxRecorder messages;
  AboutDialog about;
  ASSERT_TRUE(window_testing::Open(about));
  QLabel* iconLabel = nullptr;
  // The icon sits in a label like the texts do; having a pixmap is what tells it apart.
  for (QLabel* label : about.Window()->findChildren<QLabel*>())
    if (!label->pixmap().isNull()) iconLabel = label;
  ASSERT_NE(iconLabel, nullptr);
  EXPECT_EQ(iconLabel->pixmap().width(), 32);
  EXPECT_EQ(iconLabel->accessibleName().toStdString(), "Kesto Vantor のアイコン");
  // Enter goes to the window, not to the button, so this also shows that OK answers as the
  // default.
  window_testing::PressKey(about, Key::Return);
  EXPECT_FALSE(about.IsOpen());
  EXPECT_EQ(about.Result(), kIdOk);
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(SolverDialogTest, TheProgramIconHasALargeAndASmallImage) {
  EXPECT_EQ(dialog->OnQueryDragIcon().LargeSize(), 32);
  EXPECT_EQ(dialog->OnQueryDragIcon().SmallSize(), 16);
  EXPECT_FALSE(dialog->Window()->windowIcon().isNull());
}

namespace {

// What OnPaint draws on a blank white canvas of the client area's size.
QImage PaintOnce(SolverDialog& dialog) {
  // The white fill makes every pixel that OnPaint leaves alone recognisable. RGB32 has no
  // transparency, so pixels compare directly with opaque colours.
  const ClientSize client = dialog.GetClientRect();
  QImage canvas(client.width, client.height, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  PaintContext context(*dialog.Window(), painter);
  dialog.OnPaint(context);
  // Painting must be finished before the image is handed out; the painter itself lives until the
  // function ends.
  painter.end();
  return canvas;
}

}  // namespace

TEST_F(SolverDialogTest, MinimisedTheDialogPaintsItsIconCentred) {
  const QImage normal = PaintOnce(*dialog);
  // White in the middle means that nothing was drawn there: the icon belongs to the minimised
  // state only.
  EXPECT_EQ(normal.pixel(normal.width() / 2, normal.height() / 2), QColor(Qt::white).rgb());

  dialog->Window()->showMinimized();
  ASSERT_TRUE(dialog->IsIconic());
  const QImage minimised = PaintOnce(*dialog);
  // The 1 rounds an odd remainder up: a width of 101 gives 70 / 2 = 35, while a width of 100 gives
  // 69 / 2 = 34. The painting code has to round the same way for the pixels below to match.
  const int x = (minimised.width() - 32 + 1) / 2;
  const int y = (minimised.height() - 32 + 1) / 2;
  // The icon's corner is black, its face dark blue; around it the window's
  // background replaces the white canvas.
  EXPECT_EQ(minimised.pixel(x, y), qRgb(0, 0, 0));
  EXPECT_EQ(minimised.pixel(x + 3, y + 3), qRgb(0, 0, 0x80));
  EXPECT_EQ(minimised.pixel(x + 31, y + 31), qRgb(0, 0, 0));
  // One pixel outside the icon at its top left, and in the next check at its bottom right;
  // together with the corner checks they pin its position and its size of 32.
  EXPECT_EQ(minimised.pixel(x - 1, y - 1), dialog->Window()->palette().window().color().rgb());
  EXPECT_EQ(minimised.pixel(x + 32, y + 32), dialog->Window()->palette().window().color().rgb());
}

TEST_F(SolverDialogTest, F1OpensTheGuideInAWindowOfItsOwn) {
  SolverApp app;
  std::string shown;
  // The text is taken during the run, while the help window exists. The cast relies on this run
  // being the help window, which the resource number confirms afterwards.
  modalRuns.inside = [&shown](Dialog& help) {
    shown = static_cast<HelpWindow&>(help).m_textEdit.GetWindowText();
  };
  Press(Key::F1);
  ASSERT_EQ(modalRuns.resources, std::vector<int>{IDD_HELP});
  EXPECT_EQ(MessageCount(), 0u);
  std::string expected = kHelpText;
  // The edit box holds CR LF line ends. Each replacement makes the text one character longer and
  // moves the line feed to at + 1, so the search resumes at at + 2; from at + 1 it would find the
  // same line feed for ever. For "a\nb", at is 1 and the next search starts at 3.
  for (std::size_t at = expected.find('\n'); at != std::string::npos; at = expected.find('\n', at + 2))
    expected.replace(at, 1, "\r\n");
  EXPECT_EQ(shown, expected);
  for (const char* topic : {"Shift+←", "Enter", "Clear", "解なし", "t[1]", "→", "F6", "Ctrl+C", "大きく"})
    EXPECT_NE(shown.find(topic), std::string::npos) << topic;
  // The focus is back in the box where F1 was pressed.
  EXPECT_EQ(Focus(), IDC_N);
}

TEST(HelpText, EachLineIsAWholeParagraph) {
  // A paragraph broken by hand goes on in a line indented under its first.
  const std::string text = kHelpText;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // Has to stop the test: npos + 1 wraps to 0, and the loop would start again from the beginning
    // without end.
    ASSERT_NE(end, std::string::npos) << "the last paragraph has no line end";
    const std::string line = text.substr(start, end - start);
    // A search backwards from position 0 can match only at the start, so 0 means that the line
    // begins with a space. An empty line gives npos and passes.
    EXPECT_NE(line.rfind(' ', 0), 0u) << line;
    // The full-width space takes several bytes in UTF-8, hence a string here and not a single
    // character.
    EXPECT_NE(line.rfind("　", 0), 0u) << line;
    start = end + 1;
  }
}
