// Menus by keyboard: Shift+F10 opens the menu of the focused box, as a right
// click (or the Menu key) does; and every item of every menu the program
// builds has a mnemonic letter that no other item of its menu has.

#include <QApplication>
#include <QMenu>

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/system_writer.h"
#include "tests/ui/solver_dialog_fixture.h"
#include "ui/help_text.h"
#include "ui/help_window.h"
#include "ui/window/clipboard.h"

namespace {

const int kBoxes[] = {IDC_N,       IDC_REAL,           IDC_IMAG,      IDC_LISTING,
                      IDC_SOLUTION, IDC_EQUATION_LABEL, IDC_TERM_LABEL};

// What is wrong with the mnemonics of a menu: an item without one, or a
// letter that two items share. Empty when all is well.
std::string MnemonicFaults(const std::vector<std::string>& items) {
  std::string faults;
  std::map<char, std::string> owners;
  for (const std::string& item : items) {
    if (item.empty()) continue;  // a separator
    const std::size_t amp = item.find('&');
    const bool has = amp != std::string::npos && amp + 1 < item.size() &&
                     std::isalnum(static_cast<unsigned char>(item[amp + 1]));
    if (!has) {
      faults += "\"" + item + "\" has no mnemonic; ";
      continue;
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(item[amp + 1])));
    const auto [it, inserted] = owners.emplace(letter, item);
    if (!inserted) faults += "\"" + item + "\" and \"" + it->second + "\" share " + letter + "; ";
  }
  return faults;
}

// The items of the menu Shift+F10 opens in the focused window of `dialog`.
std::vector<std::string> MenuByShiftF10(Dialog& dialog) {
  window_testing::PressKeyCode(dialog, Qt::Key_F10, window_testing::kShift);
  std::vector<std::string> items = window_testing::PopupMenuItems();
  window_testing::ClosePopupMenus();
  return items;
}

class MenuKeysTest : public SolverDialogTest {
 protected:
  void Prefill() override { FillDistinct(*store, 2); }
  // n = 2 committed and solved, so that every item can be enabled.
  void SolveATwoByTwo() {
    CommitN("2");
    Press(Key::Return);
    ASSERT_FALSE(Text(IDC_SOLUTION).empty());
  }
};

TEST_F(MenuKeysTest, ShiftF10OpensTheMenuOfTheFocusedBoxAsARightClickDoes) {
  SolveATwoByTwo();
  for (const int box : kBoxes) {
    SCOPED_TRACE(box);
    Click(box);
    ASSERT_EQ(Focus(), box);
    window_testing::RightClickControl(*dialog, box);
    const std::vector<std::string> byMouse = window_testing::PopupMenuItems();
    window_testing::ClosePopupMenus();
    window_testing::Activate(*dialog);
    ASSERT_FALSE(byMouse.empty());
    EXPECT_EQ(MenuByShiftF10(*dialog), byMouse);
    window_testing::Activate(*dialog);
    EXPECT_EQ(Focus(), box);  // the menu moved no focus, and committed nothing
    EXPECT_EQ(MessageCount(), 0u);
  }
  // On a button, as the Menu key, it opens the window's system menu.
  Click(IDC_CLEAR);
  Press(Key::Tab);
  ASSERT_EQ(Focus(), IDC_VERSION);
  const std::vector<std::string> items = MenuByShiftF10(*dialog);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back(), "ﾊﾞｰｼﾞｮﾝ情報(QRV) (&A)...");
}

TEST_F(MenuKeysTest, ShiftF10ChoosesByLetterAsTheMouseDoes) {
  SolveATwoByTwo();
  Click(IDC_LISTING);
  window_testing::PressKeyCode(*dialog, Qt::Key_F10, window_testing::kShift);
  ASSERT_TRUE(window_testing::PressPopupMenuKey(Qt::Key_C));  // 連立方程式をコピー(&C)
  window_testing::ProcessEvents();
  EXPECT_EQ(ClipboardText(), WriteSystemGrid(*store, 2));
}

TEST_F(MenuKeysTest, EveryItemOfEveryMenuHasAMnemonicOfItsOwn) {
  SolveATwoByTwo();
  for (const int box : kBoxes) {
    SCOPED_TRACE(box);
    Click(box);
    const std::vector<std::string> items = MenuByShiftF10(*dialog);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(MnemonicFaults(items), "");
    window_testing::Activate(*dialog);
  }
  Press(Key::Space, window_testing::kAlt);
  const std::vector<std::string> system = window_testing::PopupMenuItems();
  window_testing::ClosePopupMenus();
  ASSERT_FALSE(system.empty());
  EXPECT_EQ(MnemonicFaults(system), "") << "system menu";

  HelpWindow help(kHelpText);
  ASSERT_TRUE(window_testing::Open(help));
  const std::vector<std::string> guide = MenuByShiftF10(help);
  ASSERT_FALSE(guide.empty());
  EXPECT_EQ(MnemonicFaults(guide), "") << "help window";
}

TEST(MnemonicFaults, TellsMissingAndSharedLetters) {
  EXPECT_EQ(MnemonicFaults({"コピー(&C)", "", "貼り付け(&P)"}), "");
  EXPECT_NE(MnemonicFaults({"コピー(&C)", "Octave/numpy 形式でコピー"}), "");
  EXPECT_NE(MnemonicFaults({"コピー(&C)", "連立方程式をコピー(&c)"}), "");
  EXPECT_NE(MnemonicFaults({"A && B"}), "");
}

}  // namespace
