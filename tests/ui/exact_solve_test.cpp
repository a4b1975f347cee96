// Solve reduces exactly: the answer of the numbers as typed and its copies
// from the solution box's menu.

#include <QAbstractButton>
#include <QtTest/QtTest>

#include "solver_dialog_fixture.h"
#include "ui/window/clipboard.h"

namespace {

constexpr const char* kCopyFractions = "厳密解を分数でコピー(&F)";
constexpr const char* kCopyNumbers = "解を数値でコピー(&N)";
constexpr const char* kCopySymPy = "解を SymPy 形式でコピー(&S)";

// 0.7x[1] + 0.1x[2] = 0.8 and twice that: the second equation is the first
// doubled, which the floating-point elimination does not see.
class ExactSolveTest : public SolverDialogTest {
 protected:
  void Prefill() override {
    const double rows[2][3] = {{0.7, 0.1, 0.8}, {1.4, 0.2, 1.6}};
    for (int e = 0; e < 2; ++e) {
      for (int t = 0; t < 3; ++t) store->enteredRe[e][t] = rows[e][t];
    }
  }

  void RightClickSolution() {
    QWidget* box = dialog->ControlWidget(IDC_SOLUTION);
    const QPoint centre = box->mapTo(dialog->Window(), box->rect().center());
    window_testing::RightClick(*dialog, centre.x(), centre.y());
  }

  // All three answer copies enabled (true), or none of them (false).
  bool CopyEnabled() {
    RightClickSolution();
    const auto on = window_testing::EnabledPopupMenuItems();
    window_testing::ClosePopupMenus();
    int enabled = 0;
    for (const char* item : {kCopyFractions, kCopyNumbers, kCopySymPy}) {
      enabled += int(std::count(on.begin(), on.end(), item));
    }
    EXPECT_TRUE(enabled == 0 || enabled == 3) << enabled;
    return enabled == 3;
  }

  std::string CopyFromSolutionMenu(const char* item) {
    SetClipboardText("");
    RightClickSolution();
    EXPECT_TRUE(window_testing::ChoosePopupMenuItem(item)) << item;
    window_testing::WaitForTask(*dialog);  // the copy is written on a worker
    return ClipboardText().value_or("");
  }
};

TEST_F(ExactSolveTest, ShowsTheExactAnswerAndCopiesItAsFractions) {
  CommitN("2");
  Press(Key::Return);
  EXPECT_EQ(Text(IDC_SOLUTION), "x[1] = 1.142857-0.142857t[1]\r\nx[2] = t[1]\r\n");

  RightClickSolution();
  const auto items = window_testing::PopupMenuItems();
  window_testing::ClosePopupMenus();
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 3),
            (std::vector<std::string>{kCopyFractions, kCopyNumbers, kCopySymPy}));
  const struct {
    const char* item;
    const char* text;
  } copies[] = {
      {kCopyFractions, "x[1] = 8/7-(1/7)t[1]\nx[2] = t[1]\n"},
      {kCopyNumbers, "x0 = [1.1428571428571428;\n 0]\nN = [-0.14285714285714285;\n 1]\n"},
      {kCopySymPy, "8/7-(1/7)*t1\nt1\n"},
  };
  for (const auto& copy : copies) EXPECT_EQ(CopyFromSolutionMenu(copy.item), copy.text);
  EXPECT_EQ(Text(IDC_SOLUTION), "x[1] = 1.142857-0.142857t[1]\r\nx[2] = t[1]\r\n");

  Click(IDC_CLEAR);
  EXPECT_FALSE(CopyEnabled());
}

TEST_F(ExactSolveTest, AnExactNoSolutionCanBeCopied) {
  store->enteredRe[0][0] = 0.0;  // 0x[1] = 5
  store->enteredRe[0][1] = 5.0;
  CommitN("1");
  Press(Key::Return);
  ASSERT_EQ(Text(IDC_SOLUTION), "解なし");
  EXPECT_EQ(CopyFromSolutionMenu(kCopyFractions), "解なし");
  EXPECT_EQ(CopyFromSolutionMenu(kCopyNumbers), "x = []  % 解なし\n");
  EXPECT_EQ(CopyFromSolutionMenu(kCopySymPy), "EmptySet\n");
}

}  // namespace
