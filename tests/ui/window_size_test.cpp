// The main window as it grows, on a 1920 x 1080 screen: at its opening
// size, at 1.5 and 2 times that and maximised, the equation and solution
// take all the extra width and share the extra height, the buttons keep to
// the right edge beside the top of the equation group, the title's frame
// widens and everything else keeps its place; it never gets smaller than
// it opens.

#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <map>
#include <string>

#include "tests/ui/solver_dialog_fixture.h"
#include "ui/about_dialog.h"
#include "ui/resources/dialog_templates.h"
#include "ui/resources/strings.h"

namespace {

// Records the rectangle of each control named in one table while the window has its opening size,
// then resizes the window and compares each control with the rectangle its rule predicts. The
// table drives both passes: its names find the widgets and key the recorded rectangles. A
// prediction depends only on the opening rectangle and the growth since then, so the recording has
// to come before the first resize.
enum class Follows { Nothing, Width, RightEdge, UpperHalf, LowerHalf };

struct ControlRule {
  const char* name;  // the control's number, or its text when it has none
  Follows follows;
};

// Names are compared exactly, full-width characters and spaces included, and the number of rows
// must equal the number of the window's direct children. A control added to the dialog or a
// changed caption therefore needs a change here too.
const ControlRule kRules[] = {
    {"1000", Follows::Nothing},      {"1002", Follows::Nothing},
    {"1005", Follows::Nothing},      {"1003", Follows::Nothing},
    {"1004", Follows::Nothing},      {"ｎ ＝", Follows::Nothing},
    {"＝", Follows::Nothing},        {"＋", Follows::Nothing},
    {"ｉ", Follows::Nothing},        {"：", Follows::Nothing},
    {"(1≦ｎ≦100)", Follows::Nothing}, {"■未知数の数", Follows::Nothing},
    {"■係数決定", Follows::Nothing},
    {"Kesto Vantor for Windows95 ver2.1", Follows::Width},
    {kCopyrightLine, Follows::Nothing},
    {"1006", Follows::RightEdge},    {"1010", Follows::RightEdge},
    {"1009", Follows::RightEdge},    {"1", Follows::RightEdge},
    {"■Button", Follows::RightEdge},
    {"1011", Follows::UpperHalf},
    {"■方程式 (係数が入力されていない式は [No Data] とします)", Follows::UpperHalf},
    {"1007", Follows::LowerHalf},
    {"■解 (不定解は媒介変数 ｔ[ｎ] を用いて表します)", Follows::LowerHalf},
};

// The halves come from integer division and the lower one takes the odd pixel. With dx = 30 and dy
// = 21, a 100 x 50 box at top 20 becomes 130 x 60 as UpperHalf, and 130 x 61 at top 30 as
// LowerHalf.
QRect Expected(const QRect& r, Follows follows, int dx, int dy) {
  switch (follows) {
    case Follows::Nothing: return r;
    case Follows::Width: return r.adjusted(0, 0, dx, 0);
    case Follows::RightEdge: return r.translated(dx, 0);
    case Follows::UpperHalf: return r.adjusted(0, 0, dx, dy / 2);
    case Follows::LowerHalf: return r.adjusted(0, dy / 2, dx, dy);
  }
  return r;
}

class WindowSizeTest : public SolverDialogTest {
 protected:
  // The object name is tried before a label's text or a group's title, and the first child that
  // matches wins. Looking only at direct children leaves out the widgets a control may hold inside
  // itself. Null when nothing matches.
  QWidget* Find(const std::string& name) const {
    const QString key = QString::fromStdString(name);
    for (QWidget* child : dialog->Window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->objectName() == key) return child;
      if (auto* label = qobject_cast<QLabel*>(child); label != nullptr && label->text() == key)
        return child;
      if (auto* group = qobject_cast<QGroupBox*>(child); group != nullptr && group->title() == key)
        return child;
    }
    return nullptr;
  }

  void ExpectRules(const std::map<std::string, QRect>& opening, QSize openingSize) {
    const int dx = dialog->Window()->width() - openingSize.width();
    const int dy = dialog->Window()->height() - openingSize.height();
    for (const ControlRule& rule : kRules) {
      QWidget* control = Find(rule.name);
      ASSERT_NE(control, nullptr) << rule.name;
      EXPECT_EQ(control->geometry(), Expected(opening.at(rule.name), rule.follows, dx, dy))
          << rule.name << " at " << dialog->Window()->width() << " x "
          << dialog->Window()->height();
    }
    // The two boxes grow alike; the buttons stay clear of the equation group.
    const QRect listing = Find("1011")->geometry();
    const QRect solution = Find("1007")->geometry();
    // An odd dy splits unevenly, 21 into 10 and 11, hence the tolerance of one pixel.
    EXPECT_LE(std::abs((listing.height() - opening.at("1011").height()) -
                       (solution.height() - opening.at("1007").height())),
              1);
    // QRect::right() is the last column inside the rectangle, so strictly less means that no
    // column is shared.
    EXPECT_LT(Find("■方程式 (係数が入力されていない式は [No Data] とします)")->geometry().right(),
              Find("■Button")->geometry().left());
    // The gap to the right edge stays as it was: a button ending at column 589 of a 600 wide
    // window has 10 columns beyond it, so at 900 wide it must end at 889.
    EXPECT_EQ(Find("■Button")->geometry().right(), dialog->Window()->width() - 1 -
                                                      (openingSize.width() - 1 -
                                                       opening.at("■Button").right()));
  }
};

TEST_F(WindowSizeTest, TheControlsKeepTheirRulesAtEverySize) {
  QWidget* window = dialog->Window();
  const QSize openingSize = window->size();
  const DialogBaseUnits base = dialog->BaseUnits();
  ASSERT_EQ(openingSize, QSize(DialogUnitsToPixelsX(305, base), DialogUnitsToPixelsY(251, base)));
  std::map<std::string, QRect> opening;
  for (const ControlRule& rule : kRules) {
    QWidget* control = Find(rule.name);
    ASSERT_NE(control, nullptr) << rule.name;
    opening[rule.name] = control->geometry();
  }
  // Every control of the layout has its rule.
  EXPECT_EQ(window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), std::size(kRules));
  // At the opening size each control stands where the layout puts it.
  const ControlTemplate& listing = SolverDialogTemplate().controls[20];
  EXPECT_EQ(opening["1011"],
            QRect(DialogUnitsToPixelsX(listing.x, base), DialogUnitsToPixelsY(listing.y, base),
                  DialogUnitsToPixelsX(listing.width, base),
                  DialogUnitsToPixelsY(listing.height, base)));

  // Each scale applies to the opening size, not to the previous one. Ending with 1.0 checks the
  // way back from a larger window, and leaves the opening size as the one that showNormal() has to
  // restore below.
  for (const double scale : {1.5, 2.0, 1.0}) {
    SCOPED_TRACE(scale);
    window->resize(int(openingSize.width() * scale), int(openingSize.height() * scale));
    window_testing::ProcessEvents();
    ASSERT_EQ(window->size(), QSize(int(openingSize.width() * scale), int(openingSize.height() * scale)));
    ExpectRules(opening, openingSize);
  }

  window->showMaximized();
  window_testing::ProcessEvents();
  ASSERT_TRUE(window->isMaximized());
  const QRect available = window->screen()->availableGeometry();
  ASSERT_EQ(available.size(), QSize(1920, 1080)) << "the test runs on a 1920 x 1080 screen";
  EXPECT_EQ(window->frameGeometry(), available);
  ExpectRules(opening, openingSize);

  window->showNormal();
  window_testing::ProcessEvents();
  EXPECT_EQ(window->size(), openingSize);
  ExpectRules(opening, openingSize);
}

TEST_F(WindowSizeTest, TheWindowNeverGetsSmallerThanItOpens) {
  QWidget* window = dialog->Window();
  const QSize openingSize = window->size();
  EXPECT_EQ(window->minimumSize(), openingSize);
  // Too small both ways, then one pixel short in one direction only, so that width and height are
  // each shown to be held.
  for (const QSize smaller : {QSize(100, 100), openingSize - QSize(1, 0), openingSize - QSize(0, 1)}) {
    window->resize(smaller);
    window_testing::ProcessEvents();
    EXPECT_EQ(window->size(), openingSize);
  }
}

TEST_F(WindowSizeTest, TheVersionBoxKeepsItsFixedSize) {
  AboutDialog about;
  ASSERT_TRUE(about.Create());
  EXPECT_EQ(about.Window()->minimumSize(), about.Window()->maximumSize());
}

}  // namespace
