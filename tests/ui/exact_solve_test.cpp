// Solve reduces exactly: the answer of the numbers as typed, its fraction
// copy from the solution box's menu, and the floating-point answer with its
// note when the exact reduction runs out of time.

#include <QAbstractButton>
#include <QtTest/QtTest>

#include <cmath>
#include <random>

#include "solver/elimination.h"
#include "solver/solution_text.h"
#include "solver_dialog_fixture.h"
#include "ui/window/clipboard.h"

namespace {

constexpr const char* kCopyFractions = "厳密解を分数でコピー(&F)";
constexpr const char* kCopyNumbers = "解を数値でコピー(&N)";
constexpr const char* kCopySymPy = "解を SymPy 形式でコピー(&S)";
constexpr const char* kInexactNote =
    "※ "
    "厳密計算が時間内に終わらなかったため、浮動小数点計算の結果です（誤差を含むことがあります）。\r"
    "\n";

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

TEST_F(ExactSolveTest, WithoutTimeShowsTheFloatingPointAnswerAndTheNote) {
  dialog->SetExactBudget(std::chrono::milliseconds(0));
  CommitN("2");
  Press(Key::Return);
  EXPECT_EQ(Text(IDC_SOLUTION), std::string("x[1] = 0\r\nx[2] = 8\r\n") + kInexactNote);
  EXPECT_FALSE(CopyEnabled());

  // The next exact answer enables the copy again.
  dialog->SetExactBudget(kExactSolveBudget);
  Press(Key::Return);
  EXPECT_EQ(Text(IDC_SOLUTION), "x[1] = 1.142857-0.142857t[1]\r\nx[2] = t[1]\r\n");
  EXPECT_TRUE(CopyEnabled());
}

TEST_F(SolverDialogTest, AnInexactNoSolutionIsFollowedByTheNote) {
  // 0.1x[1] + 0.2x[2] = 0.3 and three times that: no solution in doubles.
  const double rows[2][3] = {{0.1, 0.2, 0.3}, {0.3, 0.6, 0.9}};
  for (int e = 0; e < 2; ++e) {
    for (int t = 0; t < 3; ++t) store->enteredRe[e][t] = rows[e][t];
  }
  dialog->SetExactBudget(std::chrono::milliseconds(0));
  CommitN("2");
  Press(Key::Return);
  EXPECT_EQ(Text(IDC_SOLUTION), std::string("解なし\r\n") + kInexactNote);

  dialog->SetExactBudget(kExactSolveBudget);
  Press(Key::Return);
  EXPECT_EQ(Text(IDC_SOLUTION), "x[1] = 3-2t[1]\r\nx[2] = t[1]\r\n");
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

// Full-precision entries from 1e-300 to 1e300: the exact reduction of 100
// unknowns runs out of any short budget, and the window stays busy until then.
class GiveUpTest : public SolverDialogTest {
 protected:
  static constexpr int kN = 100;
  void Prefill() override {
    std::mt19937_64 rng(4);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    for (int e = 0; e < kN; ++e) {
      for (int t = 0; t <= kN; ++t) {
        store->enteredRe[e][t] = mantissa(rng) * std::pow(10.0, exponent(rng));
        store->enteredIm[e][t] = mantissa(rng) * std::pow(10.0, exponent(rng));
      }
    }
  }

  std::string FloatingPointAnswer() const {
    auto copy = std::make_unique<EquationStore>();
    for (int i = 0; i < kN; ++i) {
      for (int j = 0; j <= kN; ++j) copy->matrixA[i][j].set(store->enteredRe[i][j], store->enteredIm[i][j]);
    }
    copy->solvedN = kN;
    SolveSystem(*copy, kN);
    BuildSolutionLines(*copy, kN);
    return copy->augmentedRank > copy->coefficientRank ? "解なし\r\n" : JoinSolutionLines(*copy, kN);
  }
};

// A Solve that reaches the dialog while one runs (a button pressed by an
// accessibility tool, say, whose request the busy window still serves) is
// ignored: it would solve the same system and leave the first one a store
// it has already cleared.
TEST_F(GiveUpTest, ASolveWhileSolvingIsIgnored) {
  dialog->SetExactBudget(std::chrono::milliseconds(800));
  CommitN("100");
  auto* solve = qobject_cast<QAbstractButton*>(dialog->ControlWidget(IDC_SOLVE));
  ASSERT_NE(solve, nullptr);
  int pressedWhileBusy = 0;
  QTimer::singleShot(300, solve, [&] {
    pressedWhileBusy += QApplication::overrideCursor() != nullptr;
    solve->click();
  });
  Press(Key::Return);
  ASSERT_EQ(pressedWhileBusy, 1);
  EXPECT_EQ(Text(IDC_SOLUTION), FloatingPointAnswer() + kInexactNote);
}

}  // namespace
