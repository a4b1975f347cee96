// Solve and the fraction copy run off the window's thread: while one runs
// the system cannot be edited and no second Solve starts; Escape and the
// close button cancel it, leaving the store as it was before Solve and no
// answer; a result that comes in as the cancel does is dropped.

#include <QtTest/QtTest>

#include <cmath>
#include <cstring>
#include <optional>
#include <random>

#include "solver_dialog_fixture.h"
#include "ui/window/clipboard.h"

namespace {

using window_testing::kControl;
using window_testing::WorkerGate;

constexpr const char* kCancelled = "計算を中止しました。";
constexpr const char* kCopyFractions = "厳密解を分数でコピー(&F)";
constexpr const char* kCopyNumbers = "解を数値でコピー(&N)";
constexpr const char* kCopySymPy = "解を SymPy 形式でコピー(&S)";
constexpr const char* kFirstAnswer = "x[1] = 1\r\nx[2] = 2\r\n";

template <class Grid>
bool SameBits(const Grid& a, const Grid& b) {
  return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// Every member, bit for bit.
void ExpectSameStore(const EquationStore& a, const EquationStore& b) {
  EXPECT_TRUE(SameBits(a.enteredRe, b.enteredRe));
  EXPECT_TRUE(SameBits(a.enteredIm, b.enteredIm));
  EXPECT_TRUE(SameBits(a.matrixA, b.matrixA));
  EXPECT_TRUE(SameBits(a.workMatrix, b.workMatrix));
  EXPECT_TRUE(SameBits(a.solution, b.solution));
  EXPECT_EQ(a.solutionLines, b.solutionLines);
  EXPECT_EQ(a.equationLines, b.equationLines);
  EXPECT_EQ(a.currentEquation, b.currentEquation);
  EXPECT_EQ(a.currentTerm, b.currentTerm);
  EXPECT_EQ(a.solvedN, b.solvedN);
  EXPECT_EQ(a.augmentedRank, b.augmentedRank);
  EXPECT_EQ(a.coefficientRank, b.coefficientRank);
}

// What holds between two solves: the solution all zero, the work matrix
// the identity's diagonal and nothing else, no equation line kept.
void ExpectStoreAtRest(const EquationStore& store) {
  for (const auto& row : store.solution) {
    for (const Complex& z : row) ASSERT_TRUE(z.re == 0.0 && z.im == 0.0);
  }
  for (int t = 0; t < kWorkRows; ++t) {
    for (int j = 0; j < kStoreSize; ++j) {
      const Complex& z = store.workMatrix[t][j];
      ASSERT_TRUE(z.im == 0.0 && (z.re == 0.0 || (t == j && z.re == 1.0))) << t << "," << j;
    }
  }
  for (const std::string& line : store.equationLines) ASSERT_TRUE(line.empty());
}

// x[1] + x[2] = 3, x[1] - x[2] = -1, solved once; then the constant of
// equation 1 becomes 5 and Solve starts again with its worker held.
class SolveCancelTest : public SolverDialogTest {
 protected:
  void Prefill() override {
    const double rows[2][3] = {{1, 1, 3}, {1, -1, -1}};
    for (int e = 0; e < 2; ++e) {
      for (int t = 0; t < 3; ++t) store->enteredRe[e][t] = rows[e][t];
    }
  }

  void SetUp() override {
    SolverDialogTest::SetUp();
    CommitN("2");
    Press(Key::Return);
    ASSERT_EQ(Text(IDC_SOLUTION), kFirstAnswer);
    for (int i = 0; i < 4; ++i) Press(Key::Right);  // on the constant's real part
    TypeOver("5");
    Press(Key::Right);
    ASSERT_EQ(Re(1, 3), 5.0);
    before = std::make_unique<EquationStore>(*store);
    listingBefore = Text(IDC_LISTING);
    gate.emplace();
  }

  // Solve by Enter, with its worker held at the gate.
  void StartSolve() {
    Press(Key::Return);
    ASSERT_TRUE(dialog->TaskRunning());
    ASSERT_TRUE(gate->WaitEntered());
  }

  bool CopyEnabled() {
    QWidget* box = dialog->ControlWidget(IDC_SOLUTION);
    const QPoint centre = box->mapTo(dialog->Window(), box->rect().center());
    window_testing::RightClick(*dialog, centre.x(), centre.y());
    const auto on = window_testing::EnabledPopupMenuItems();
    window_testing::ClosePopupMenus();
    return std::count(on.begin(), on.end(), kCopyFractions) == 1;
  }

  void ExpectCancelled() {
    EXPECT_EQ(Text(IDC_SOLUTION), kCancelled);
    ExpectSameStore(*store, *before);
    ExpectStoreAtRest(*store);
  }

  std::optional<WorkerGate> gate;  // from the second Solve on
  std::unique_ptr<EquationStore> before;
  std::string listingBefore;
};

struct CancelCase {
  const char* name;
  void (*cancel)(SolverDialog&);
  bool staysOpen;
};

std::ostream& operator<<(std::ostream& out, const CancelCase& c) { return out << c.name; }

class SolveCancelBy : public SolveCancelTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(SolveCancelBy, ShowsTheMessageAndLeavesTheStoreAsItWas) {
  StartSolve();
  GetParam().cancel(*dialog);
  EXPECT_FALSE(dialog->TaskRunning());
  EXPECT_EQ(dialog->IsOpen(), GetParam().staysOpen);
  ExpectCancelled();
  // The worker sees the cancel and stops; nothing of it reaches the window.
  ASSERT_TRUE(gate->WaitLeft());
  window_testing::ProcessEvents();
  ExpectCancelled();
  if (!GetParam().staysOpen) return;
  EXPECT_FALSE(CopyEnabled());
  gate->Open();
  Press(Key::Return);
  window_testing::WaitForTask(*dialog);
  EXPECT_EQ(Text(IDC_SOLUTION), "x[1] = 2\r\nx[2] = 3\r\n");
}

const CancelCase kCancelWays[] = {
    {"Escape", [](SolverDialog& d) { window_testing::PressKey(d, Key::Escape); }, true},
    {"CloseButton", [](SolverDialog& d) { d.Window()->close(); }, false},
};

INSTANTIATE_TEST_SUITE_P(Ways, SolveCancelBy, testing::ValuesIn(kCancelWays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SolveCancelTest, AfterAMomentTheSolutionBoxShowsTheProgress) {
  StartSolve();
  QTRY_COMPARE_WITH_TIMEOUT(Text(IDC_SOLUTION), std::string("計算中… 0%"), 5000);
  gate->Open();
  window_testing::WaitForTask(*dialog);
  EXPECT_EQ(Text(IDC_SOLUTION), "x[1] = 2\r\nx[2] = 3\r\n");
}

// Full-precision entries from 1e-300 to 1e300: numbers of thousands of
// digits, far more than 0.2 s of reduction for 100 unknowns. Escape stops
// the reduction itself (the dialog's end waits for its worker).
class HugeSystemTest : public SolverDialogTest {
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
};

TEST_F(HugeSystemTest, EscapeStopsTheReductionItself) {
  CommitN("100");
  const auto before = std::make_unique<EquationStore>(*store);
  WorkerGate passThrough;
  passThrough.Open();
  Press(Key::Return);
  ASSERT_TRUE(dialog->TaskRunning());
  QTRY_VERIFY_WITH_TIMEOUT(Text(IDC_SOLUTION).rfind("計算中… ", 0) == 0, 10000);
  Press(Key::Escape);
  EXPECT_EQ(Text(IDC_SOLUTION), kCancelled);
  ExpectSameStore(*store, *before);
  ASSERT_TRUE(passThrough.WaitLeft());
}

// Keys, clicks and commands that would edit the system or solve again do
// nothing while Solve runs, and nothing of them happens afterwards.
TEST_F(SolveCancelTest, ASecondSolveAndEditsDuringASolveAreNotActedOn) {
  StartSolve();
  SetClipboardText("1\t2\t3\n4\t5\t6\n");
  const std::string realBefore = Text(IDC_REAL);
  const std::string imagBefore = Text(IDC_IMAG);
  const std::vector<std::pair<const char*, std::function<void()>>> attempts = {
      {"Enter", [this] { Press(Key::Return); }},
      {"click on Solve", [this] { Click(IDC_SOLVE); }},
      {"Alt+S", [this] { window_testing::PressKeyCode(*dialog, 'S', window_testing::kAlt); }},
      {"typing", [this] { window_testing::TypeText(*dialog, "7"); }},
      {"an arrow", [this] { Press(Key::Left); }},
      {"click on Clear", [this] { Click(IDC_CLEAR); }},
      {"Ctrl+V in the listing",
       [this] {
         dialog->m_listingEdit.SetFocus();
         window_testing::PressKeyCode(*dialog, 'V', kControl);
       }},
      {"Ctrl+Z", [this] { window_testing::PressKeyCode(*dialog, 'Z', kControl); }},
      {"a click on the n box", [this] { Click(IDC_N); }},
  };
  for (const auto& [name, attempt] : attempts) {
    attempt();
    window_testing::ProcessEvents();
    EXPECT_TRUE(dialog->TaskRunning()) << name;
    EXPECT_EQ(gate->Entered(), 1) << name;
    EXPECT_EQ(MessageCount(), 0u) << name;
    EXPECT_TRUE(SameBits(store->enteredRe, before->enteredRe)) << name;
    EXPECT_TRUE(SameBits(store->enteredIm, before->enteredIm)) << name;
    EXPECT_EQ(Text(IDC_LISTING), listingBefore) << name;
    EXPECT_EQ(Text(IDC_REAL), realBefore) << name;
    EXPECT_EQ(Text(IDC_IMAG), imagBefore) << name;
    EXPECT_EQ(Text(IDC_N), "2") << name;
  }
  gate->Open();
  window_testing::WaitForTask(*dialog);
  window_testing::ProcessEvents();
  EXPECT_EQ(gate->Entered(), 1);
  EXPECT_EQ(Text(IDC_SOLUTION), "x[1] = 2\r\nx[2] = 3\r\n");
  EXPECT_TRUE(SameBits(store->enteredRe, before->enteredRe));
  EXPECT_EQ(Text(IDC_LISTING), listingBefore);
}

// The answer is on its way to the window when Escape arrives: the cancel
// is the one outcome, the answer never shows.
TEST_F(SolveCancelTest, ASolveThatEndsAsTheCancelArrivesGivesOneOutcome) {
  StartSolve();
  gate->Open();
  ASSERT_TRUE(gate->WaitLeft());
  Press(Key::Escape);
  ExpectCancelled();
  window_testing::ProcessEvents();
  ExpectCancelled();
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_FALSE(CopyEnabled());
}

// The copies of an answer run off the window's thread too: Escape and the
// close button cancel them, nothing reaches the clipboard, and the answer
// stays.
struct CopyCancelCase {
  const char* copy;
  CancelCase cancel;
};

std::ostream& operator<<(std::ostream& out, const CopyCancelCase& c) {
  return out << c.copy << " by " << c.cancel.name;
}

class CopyCancelBy : public SolveCancelTest, public testing::WithParamInterface<CopyCancelCase> {};

TEST_P(CopyCancelBy, LeavesTheClipboardAndTheAnswer) {
  gate->Open();
  Press(Key::Return);
  window_testing::WaitForTask(*dialog);
  const std::string answer = Text(IDC_SOLUTION);
  WorkerGate copyGate;
  SetClipboardText("before");
  QWidget* box = dialog->ControlWidget(IDC_SOLUTION);
  const QPoint centre = box->mapTo(dialog->Window(), box->rect().center());
  window_testing::RightClick(*dialog, centre.x(), centre.y());
  ASSERT_TRUE(window_testing::ChoosePopupMenuItem(GetParam().copy));
  QTRY_VERIFY(dialog->TaskRunning());
  ASSERT_TRUE(copyGate.WaitEntered());
  GetParam().cancel.cancel(*dialog);
  EXPECT_FALSE(dialog->TaskRunning());
  EXPECT_EQ(dialog->IsOpen(), GetParam().cancel.staysOpen);
  // The gate lets a cancelled worker go; the copy stops at its first value.
  ASSERT_TRUE(copyGate.WaitLeft());
  window_testing::ProcessEvents();
  EXPECT_EQ(ClipboardText().value_or(""), "before");
  EXPECT_EQ(Text(IDC_SOLUTION), answer);
  if (GetParam().cancel.staysOpen) {
    EXPECT_TRUE(CopyEnabled());
  }
}

std::vector<CopyCancelCase> CopyCancelCases() {
  std::vector<CopyCancelCase> cases;
  for (const char* copy : {kCopyFractions, kCopyNumbers, kCopySymPy}) {
    for (const CancelCase& cancel : kCancelWays) cases.push_back({copy, cancel});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Ways, CopyCancelBy, testing::ValuesIn(CopyCancelCases()), [](const auto& info) {
  const char* copy = info.param.copy;
  const std::string what = copy == kCopyFractions ? "Fractions" : copy == kCopyNumbers ? "Numbers" : "SymPy";
  return what + "By" + info.param.cancel.name;
});

}  // namespace
