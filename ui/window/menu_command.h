#pragma once

// An item of the program's own in an edit box's right-click menu.

#include <functional>
#include <string>

struct MenuCommand {
  std::string text;               // with its mnemonic, e.g. "連立方程式をコピー(&C)"
  std::function<bool()> enabled;  // asked when the menu opens; empty: always enabled
  std::function<void()> run;      // called once the menu has closed
  std::function<bool()> checked = {};  // a check item's state, asked when the menu opens; empty: no check
};
