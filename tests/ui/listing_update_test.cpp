// The equation box follows the store line by line: over random sessions of
// edits, arrow walks, changes of n, pastes, undos, Clears and Solves, the
// box shows exactly the whole listing of the store after every step (or is
// empty after a Clear, or after an undo that brings such a box back, until
// the next commit).

#include <random>
#include <sstream>
#include <string>

#include "tests/ui/solver_dialog_fixture.h"
#include "ui/window/clipboard.h"

using window_testing::kAlt;
using window_testing::kControl;
using window_testing::kNoModifier;
using window_testing::kShift;

namespace {

// Values that move an equation between no data, real, imaginary and
// complex terms, and between 0 and -0.
const char* const kValues[] = {"0", "-0", "1", "-1", "2.5", "-3", "1e-300", "7", "0.1"};
const int kNs[] = {1, 2, 3, 7, 12, 30};

class ListingUpdateTest : public SolverDialogTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  int Roll(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  const char* Value() { return kValues[Roll(0, static_cast<int>(std::size(kValues)) - 1)]; }

  void ToAPartBox() {
    if (Focus() != IDC_REAL && Focus() != IDC_IMAG) Press(Key::Right);
  }

  // A k x (k + 1) grid, about a third of its cells zero.
  std::string Grid(int k) {
    std::ostringstream text;
    for (int e = 0; e < k; ++e) {
      for (int t = 0; t <= k; ++t) {
        if (t > 0) text << '\t';
        text << (Roll(0, 2) == 0 ? "0" : Value());
        if (Roll(0, 3) == 0) text << "+2i";
      }
      text << '\n';
    }
    return text.str();
  }

  // One step; returns what it did, and whether it may leave the box empty.
  std::string Step(bool& mayEmpty) {
    const int roll = Roll(0, 99);
    std::ostringstream what;
    mayEmpty = false;
    if (roll < 40) {
      ToAPartBox();
      const std::string value = Value();
      TypeOver(value);
      const Key keys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Tab};
      const Key key = keys[Roll(0, 4)];
      what << "type " << value << ", then key " << static_cast<int>(key);
      Press(key);
    } else if (roll < 65) {
      const Key keys[] = {Key::Up, Key::Down, Key::Left, Key::Right};
      const int count = Roll(1, 6);
      what << count << " arrows";
      for (int i = 0; i < count; ++i) Press(keys[Roll(0, 3)]);
    } else if (roll < 73) {
      const int n = kNs[Roll(0, static_cast<int>(std::size(kNs)) - 1)];
      what << "n = " << n;
      CommitN(std::to_string(n));
    } else if (roll < 81) {
      // Often as many equations as there are: the same n keeps the box's
      // listing, so only a record of what it shows tells what to rewrite.
      const int k = Roll(0, 1) == 0 && dialog->m_n <= 12 ? dialog->m_n : Roll(1, 12);
      what << "paste of " << k << " equations";
      SetClipboardText(Grid(k));
      Click(IDC_LISTING);
      window_testing::PressKeyCode(*dialog, 'V', kControl);
    } else if (roll < 88) {
      what << "undo";
      Click(IDC_LISTING);
      window_testing::PressKeyCode(*dialog, 'Z', kControl);
      mayEmpty = true;
    } else if (roll < 95) {
      what << "Clear";
      window_testing::PressKeyCode(*dialog, 'C', kAlt);
      mayEmpty = true;
    } else {
      ToAPartBox();
      what << "Solve";
      Press(Key::Return);
    }
    window_testing::ProcessEvents();
    return what.str();
  }

  std::mt19937 random_{GetParam()};
};

TEST_P(ListingUpdateTest, TheBoxShowsTheWholeListingOfTheStoreAfterEveryStep) {
  CommitN("7");
  Press(Key::Right);  // the first commit replaces the start-up hint
  ASSERT_EQ(Text(IDC_LISTING), ExpectedListing(7));
  int emptySteps = 0;
  for (int step = 0; step < 400; ++step) {
    bool mayEmpty = false;
    const std::string action = Step(mayEmpty);
    SCOPED_TRACE("step " + std::to_string(step) + ": " + action);
    ASSERT_TRUE(dialog->IsOpen());
    ASSERT_EQ(MessageCount(), 0u) << LastMessage();
    const std::string listing = Text(IDC_LISTING);
    // Every other step commits, and the commit brings the box up to date.
    if (listing.empty() && mayEmpty) {
      ++emptySteps;
      continue;
    }
    ASSERT_EQ(listing, ExpectedListing(dialog->m_n));
  }
  EXPECT_LT(emptySteps, 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ListingUpdateTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
