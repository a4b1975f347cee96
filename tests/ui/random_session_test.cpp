// Random sessions: thousands of keys, clicks, focus moves and typed texts,
// good and bad, against the real dialog. After every step the cursor is
// inside its bounds, at most one message was shown, stored cells changed
// only at the cell that the cursor named before the step or as Clear leaves
// them (zero, inside the block of the current n), every exact value kept is
// one that reads as its cell's double and is not that double's shortest
// decimal, and the listing box shows the stored entries as they are now (or
// is empty after Clear): never an older listing.

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/number_parsing.h"
#include "tests/ui/solver_dialog_fixture.h"

using window_testing::kAlt;
using window_testing::kNoModifier;
using window_testing::kShift;

namespace {

using Cells = Grid<double, kStoreSize, kStoreSize>;

const char* const kPartTexts[] = {
    "0",     "1",      "-2.5",  "3e2",     "1.23456789", "１２",  "－１．５", "　4　",
    " +7 ",  "abc",    "1e999", "1e-400",  "--1",        ".",     "5.",       ".5",
    "1e",    "0x10",   "inf",   "nan",     "-0",         "2.5E+3", "99999999999999999999999",
    "1 2",   "+-3",    "e5",    "７ｅ－２", "0.000001",   "123456789012345678",
    "1/3",   "-2.5/7", "1/0",   "１／３",  "0.10000000000000001", "2/4", "1e-400/3",
};
const char* const kNTexts[] = {"1", "2", "3", "4", "5", "2", "3", "4", "3", "２", " 2 ", "100",
                               "0", "101", "abc", "", "-1", "99999999999", "2147483647"};
const int kClickable[] = {IDC_N,         IDC_REAL,      IDC_IMAG,    IDC_SOLVE,
                          IDC_CLEAR,     IDC_VERSION,   IDC_LISTING, IDC_SOLUTION,
                          IDC_EQUATION_LABEL, IDC_TERM_LABEL};

class RandomSessionTest : public SolverDialogTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  template <typename T>
  const T& Pick(const T* items, std::size_t count) {
    return items[std::uniform_int_distribution<std::size_t>(0, count - 1)(random_)];
  }

  // One random user action; returns its description for failure messages.
  std::string Step() {
    int roll = std::uniform_int_distribution<int>(0, 99)(random_);
    // Enter, or a blank typed, on Exit would end the session.
    if (Focus() == IDC_EXIT && ((roll >= 45 && roll < 65) || (roll >= 90 && roll < 95))) roll = 0;
    std::ostringstream what;
    if (roll < 45) {
      const Key keys[] = {Key::Up, Key::Down, Key::Left, Key::Right};
      const Key key = Pick(keys, 4);
      const bool shift = roll % 5 == 0;
      what << "arrow " << static_cast<int>(key) << (shift ? " with shift" : "");
      Press(key, shift ? kShift : kNoModifier);
    } else if (roll < 65) {
      const bool nBox = Focus() == IDC_N;
      const std::string text = nBox ? Pick(kNTexts, std::size(kNTexts))
                                    : Pick(kPartTexts, std::size(kPartTexts));
      what << "type '" << text << "'";
      if (text.empty()) {
        window_testing::PressKeyCode(*dialog, 'A', window_testing::kControl);
        window_testing::PressKeyCode(*dialog, Qt::Key_Backspace);
      } else {
        TypeOver(text);
      }
    } else if (roll < 75) {
      const bool back = roll % 2 == 0;
      what << (back ? "shift+tab" : "tab");
      Press(Key::Tab, back ? kShift : kNoModifier);
    } else if (roll < 90) {
      const int control = Pick(kClickable, std::size(kClickable));
      what << "click " << control;
      Click(control);
    } else if (roll < 95) {
      what << "enter";
      Press(Key::Return);
    } else {
      const int letter = roll % 2 == 0 ? 'S' : 'C';
      what << "alt+" << static_cast<char>(letter);
      window_testing::PressKeyCode(*dialog, letter, kAlt);
    }
    window_testing::ProcessEvents();
    // A modal run (the version box) may have taken the activation away.
    if (!dialog->Window()->isActiveWindow()) window_testing::Activate(*dialog);
    return what.str();
  }

  std::mt19937 random_{GetParam()};
};

}  // namespace

TEST_P(RandomSessionTest, KeepsTheCursorInBoundsAndChangesOnlyCommittedCells) {
  auto before = std::make_unique<std::array<Cells, 2>>();
  int stepsThatStored = 0;
  int stepsThatMovedTheCursor = 0;
  int stepsWithExactValues = 0;
  const std::string startListing = Text(IDC_LISTING);
  std::set<int> nsSeen{dialog->m_n};
  for (int step = 0; step < 1500; ++step) {
    (*before)[0] = store->enteredRe;
    (*before)[1] = store->enteredIm;
    const ExactCells exactBefore = store->enteredExact;
    const int e = Equation();
    const int t = Term();
    const std::size_t messagesBefore = MessageCount();

    const std::string action = Step();
    SCOPED_TRACE("step " + std::to_string(step) + ": " + action);
    ASSERT_TRUE(dialog->IsOpen());

    ASSERT_GE(Equation(), 1);
    ASSERT_LE(Equation(), 100);
    ASSERT_GE(Term(), 1);
    ASSERT_LE(Term(), 101);
    ASSERT_LE(MessageCount(), messagesBefore + 1);
    ASSERT_EQ(Text(IDC_EQUATION_LABEL), "第 " + std::to_string(Equation()) + " 式");

    if (Equation() != e || Term() != t) ++stepsThatMovedTheCursor;
    if ((*before)[0] != store->enteredRe || (*before)[1] != store->enteredIm) ++stepsThatStored;
    const int n = dialog->m_n;
    for (int i = 0; i < kStoreSize; ++i) {
      for (int j = 0; j < kStoreSize; ++j) {
        const bool changed = std::memcmp(&(*before)[0][i][j], &store->enteredRe[i][j],
                                         sizeof(double)) != 0 ||
                             std::memcmp(&(*before)[1][i][j], &store->enteredIm[i][j],
                                         sizeof(double)) != 0;
        if (!changed) continue;
        const bool atCursor = i == e - 1 && j == t - 1;
        const bool cleared = n >= 1 && n <= 100 && i < n && j <= n &&
                             store->enteredRe[i][j] == 0.0 && store->enteredIm[i][j] == 0.0;
        ASSERT_TRUE(atCursor || cleared) << "cell [" << i << "][" << j << "] changed";
      }
    }

    store->enteredExact.ForEach([&](int i, int j, CellPart part, const ExactNumber& value) {
      const double cell = part == CellPart::kRe ? store->enteredRe[i][j] : store->enteredIm[i][j];
      const std::string text = (value.negative ? "-" : "") + value.numerator + "e" +
                               std::to_string(value.exponent) + "/" + value.denominator;
      const std::optional<NumberReading> reread = ReadNumber(text);
      ASSERT_TRUE(reread && reread->exact) << "cell [" << i << "][" << j << "]: " << text;
      ASSERT_EQ(std::memcmp(&reread->value, &cell, sizeof cell), 0) << "cell [" << i << "][" << j << "]";
      const ExactNumber* old = exactBefore.Find(i, j, part);
      ASSERT_TRUE((old != nullptr && *old == value) || (i == e - 1 && j == t - 1))
          << "exact value of cell [" << i << "][" << j << "] changed";
    });
    if (!store->enteredExact.Empty()) ++stepsWithExactValues;
    exactBefore.ForEach([&](int i, int j, CellPart part, const ExactNumber&) {
      const bool kept = store->enteredExact.Find(i, j, part) != nullptr;
      const bool cleared = n >= 1 && n <= 100 && i < n && j <= n;
      ASSERT_TRUE(kept || (i == e - 1 && j == t - 1) || cleared)
          << "exact value of cell [" << i << "][" << j << "] dropped";
    });

    // The listing was composed for some n that m_n has held (a rejected n
    // is not listed until the next commit), always from the entries as they
    // are now.
    nsSeen.insert(n);
    const std::string listing = Text(IDC_LISTING);
    if (listing != startListing && !listing.empty()) {
      bool current = false;
      for (int listedN : nsSeen) current = current || listing == ExpectedListing(listedN);
      ASSERT_TRUE(current) << "stale listing:\n" << listing;
    }
  }
  // The session did explore: values stored, the cursor walked, texts rejected.
  EXPECT_GT(stepsThatStored, 50);
  EXPECT_GT(stepsThatMovedTheCursor, 100);
  EXPECT_GT(stepsWithExactValues, 50);
  EXPECT_GT(MessageCount(), 20u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSessionTest, ::testing::Values(1u, 2u, 3u, 20261220u));
