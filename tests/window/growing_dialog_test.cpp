// A layout with a sizing border: it opens at its own size, never gets
// smaller, maximises and restores from its system menu, and its controls
// follow their anchors as it grows.

#include <QWidget>

#include "tests/window/test_dialog.h"
#include "ui/window/anchored_layout.h"

namespace {

using window_testing::ChoosePopupMenuItem;
using window_testing::EnabledPopupMenuItems;

constexpr int kGrowingBox = 31;
constexpr int kRightButton = 32;

// A box that takes all the extra size, and a button that keeps to the
// bottom-right corner.
const DialogTemplate& GrowingLayout() {
  // Built on first use and kept until the program ends, so the returned reference stays valid for
  // every dialog made from it. Fields not set below keep the values of the box layout.
  static const DialogTemplate t = [] {
    DialogTemplate layout = TestBoxLayout();
    layout.resource = 902;
    layout.sizingBorder = true;
    layout.maximizeBox = true;
    layout.minimizeBox = true;
    // Width and height are in dialog units, as are the positions of the controls.
    layout.width = 120;
    layout.height = 60;
    // This replaces the copied controls altogether. Anchor shares go left, right, top, bottom: 0,
    // 1, 0, 1 holds the top-left corner and stretches the box, while 1, 1, 1, 1 moves all four
    // edges alike, so the button keeps its size.
    layout.controls = {
        {ControlKind::Edit, kGrowingBox, "", 5, 5, 70, 50,
         kStyleBorder | kStyleMultiLine | kStyleReadOnly, 0, "", kNoControlNumber,
         ControlAnchor{0.0, 1.0, 0.0, 1.0}},
        {ControlKind::DefaultPushButton, kRightButton, "OK", 80, 41, 32, 14, kStyleTabStop, 0, "",
         kNoControlNumber, ControlAnchor{1.0, 1.0, 1.0, 1.0}},
    };
    return layout;
  }();
  return t;
}

class GrowingDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog = std::make_unique<TestDialog>(GrowingLayout());
    ASSERT_TRUE(window_testing::Open(*dialog));
    window = dialog->Window();
    // The opening geometry is taken in pixels from the live window, so the tests can compare
    // against it whatever font and base units are in use.
    opening = window->size();
    box = dialog->ControlWidget(kGrowingBox)->geometry();
    button = dialog->ControlWidget(kRightButton)->geometry();
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT can leave a menu open, and it has to be closed before
    // the dialog it belongs to is destroyed.
    window_testing::ClosePopupMenus();
    dialog.reset();
  }
  // The lookup is not checked for null, so the number must be one of the layout's controls.
  QRect Geometry(int number) const { return dialog->ControlWidget(number)->geometry(); }

  // Declared ahead of the dialog, so that it is destroyed after it.
  window_testing::MessageBoxRecorder messages;
  std::unique_ptr<TestDialog> dialog;
  QWidget* window = nullptr;
  QSize opening;
  QRect box, button;
};

TEST(AnchoredRect, EachEdgeMovesByItsShareOfTheExtraSize) {
  struct Case {
    ControlAnchor anchor;
    // The extra size of the window over its layout, in pixels; negative when the window is
    // smaller.
    int dx, dy;
    PixelRect expected;
  };
  const PixelRect base{10, 20, 100, 50};
  // Each edge moves by its share and the size follows from the edges. With shares 1, 1 and dx 300
  // the left edge goes from 10 to 310 and the right from 110 to 410, so the width stays 100. With
  // dy 201 a share of 0.5 moves an edge by 100: the upper half gets height 50 + 100 = 150, the
  // lower runs from 120 to 70 + 201 = 271, height 151. Sizes stop at 0 instead of turning
  // negative.
  const Case cases[] = {
      {{}, 300, 200, base},
      {{0, 1, 0, 0}, 300, 200, {10, 20, 400, 50}},
      {{1, 1, 0, 0}, 300, 200, {310, 20, 100, 50}},
      {{0, 1, 0, 0.5}, 301, 201, {10, 20, 401, 150}},  // an odd extra: the lower half gets the pixel
      {{0, 1, 0.5, 1}, 301, 201, {10, 120, 401, 151}},
      {{0, 1, 0, 1}, -40, -10, {10, 20, 60, 40}},  // a window smaller than its layout
      {{0, 1, 0, 1}, -400, -100, {10, 20, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnchoredRect(base, c.anchor, c.dx, c.dy), c.expected)
        << c.anchor.left << " " << c.anchor.right << " " << c.anchor.top << " " << c.anchor.bottom;
  }
}

TEST_F(GrowingDialogTest, OpensAtItsLayoutsSizeAndNeverGetsSmaller) {
  const DialogBaseUnits base = dialog->BaseUnits();
  EXPECT_EQ(opening, QSize(DialogUnitsToPixelsX(120, base), DialogUnitsToPixelsY(60, base)));
  EXPECT_EQ(window->minimumSize(), opening);
  // Any very large bound will do here; the point is that growth is not capped near the opening
  // size.
  EXPECT_GT(window->maximumWidth(), 10000);
  // Qt holds a resize to the minimum size, so the window and the box are expected to stay as they
  // were.
  window->resize(opening.width() - 30, opening.height() - 20);
  window_testing::ProcessEvents();
  EXPECT_EQ(window->size(), opening);
  EXPECT_EQ(Geometry(kGrowingBox), box);
}

TEST_F(GrowingDialogTest, TheControlsFollowTheirAnchorsAndComeBack) {
  window->resize(opening.width() + 200, opening.height() + 90);
  window_testing::ProcessEvents();
  // adjusted moves just the right and bottom edges, so the box grows; translated, used for the
  // button, shifts the whole rectangle.
  EXPECT_EQ(Geometry(kGrowingBox), box.adjusted(0, 0, 200, 90));
  EXPECT_EQ(Geometry(kRightButton), button.translated(200, 90));
  // Going back to the opening size must restore the exact rectangles, which would fail if rounding
  // errors added up from one resize to the next.
  window->resize(opening);
  window_testing::ProcessEvents();
  EXPECT_EQ(Geometry(kGrowingBox), box);
  EXPECT_EQ(Geometry(kRightButton), button);
}

TEST_F(GrowingDialogTest, MaximiseAndRestoreFromTheSystemMenu) {
  dialog->PopupSystemMenu();
  // Restore is not among the enabled items, since the window is not maximised yet.
  EXPECT_EQ(EnabledPopupMenuItems(),
            (std::vector<std::string>{"移動(&M)", "サイズ変更(&S)", "最小化(&N)", "最大化(&X)",
                                      "閉じる(&C)"}));
  ASSERT_TRUE(ChoosePopupMenuItem("最大化(&X)"));
  window_testing::ProcessEvents();
  ASSERT_TRUE(window->isMaximized());
  EXPECT_GT(window->width(), opening.width());
  // The maximised size depends on the screen, so the button's right edge is checked against the
  // width actually gained.
  EXPECT_EQ(Geometry(kRightButton).right(), button.right() + window->width() - opening.width());

  // Maximised, the window can only be restored (or minimised, or closed).
  dialog->PopupSystemMenu();
  EXPECT_EQ(EnabledPopupMenuItems(),
            (std::vector<std::string>{"元のサイズに戻す(&R)", "最小化(&N)", "閉じる(&C)"}));
  ASSERT_TRUE(ChoosePopupMenuItem("元のサイズに戻す(&R)"));
  window_testing::ProcessEvents();
  EXPECT_FALSE(window->isMaximized());
  EXPECT_EQ(window->size(), opening);
  EXPECT_EQ(Geometry(kRightButton), button);
}

TEST_F(GrowingDialogTest, SizeFromTheSystemMenuGoesByTheArrowKeysUntilEnterOrEscape) {
  const auto press = [this](int key) { window_testing::PressKeyCode(*dialog, key); };
  const std::size_t keysBefore = dialog->keys.size();
  dialog->PopupSystemMenu();
  ASSERT_TRUE(ChoosePopupMenuItem("サイズ変更(&S)"));
  window_testing::ProcessEvents();
  // Three presses right and two down give 24 by 16 pixels, so each press moves the edge by 8.
  for (const int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
    press(key);
  EXPECT_EQ(window->size(), opening + QSize(24, 16));
  EXPECT_EQ(Geometry(kRightButton), button.translated(24, 16));
  press(Qt::Key_Escape);  // back to the size it had; the dialog stays open
  EXPECT_EQ(window->size(), opening);
  EXPECT_TRUE(dialog->IsOpen());

  // The same sizing mode, entered by the command itself instead of through the menu.
  dialog->OnSysCommand(kSysCommandSize, 0);
  // The window is already at its minimum, so this press has no effect and is not owed later: the
  // next Right gives the full 8 pixels, not 0.
  press(Qt::Key_Left);  // never smaller than the layout
  press(Qt::Key_Right);
  press(Qt::Key_Return);  // keeps the size; Enter pressed no button
  EXPECT_EQ(window->size(), opening + QSize(8, 0));
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->keys.size(), keysBefore) << "no key reached the dialog while sizing";
  // Sizing ended with Enter, so this arrow leaves the size alone and is counted among the dialog's
  // own keys.
  press(Qt::Key_Right);  // the keys are the dialog's again
  EXPECT_EQ(window->size(), opening + QSize(8, 0));
  EXPECT_EQ(dialog->keys.size(), keysBefore + 1);
}

TEST_F(DialogFixture, AFixedLayoutKeepsItsSize) {
  const QSize size = dialog->Window()->size();
  EXPECT_EQ(dialog->Window()->minimumSize(), size);
  EXPECT_EQ(dialog->Window()->maximumSize(), size);
  // Minimum and maximum size are equal, so even a maximise command sent directly, past the menu,
  // must change nothing.
  dialog->OnSysCommand(kSysCommandMaximize, 0);
  window_testing::ProcessEvents();
  EXPECT_EQ(dialog->Window()->size(), size);
}

}  // namespace
