/*
 * Keeps the menu as a plain list of items, where positions count separators too. In a new menu the
 * separator is at position 5; deleting position 0 moves it to 4.
 */
#include "ui/window/system_menu.h"

SystemMenu::SystemMenu()
    : items_{
          {false, kSysCommandRestore, "元のサイズに戻す(&R)"},
          {false, kSysCommandMove, "移動(&M)"},
          {false, kSysCommandSize, "サイズ変更(&S)"},
          {false, kSysCommandMinimize, "最小化(&N)"},
          {false, kSysCommandMaximize, "最大化(&X)"},
          {true, 0, ""},
          {false, kSysCommandClose, "閉じる(&C)"},
      } {}

bool SystemMenu::DeleteByPosition(int position) {
  if (position < 0 || position >= ItemCount()) return false;
  items_.erase(items_.begin() + position);
  return true;
}

void SystemMenu::AppendSeparator() { items_.push_back({true, 0, ""}); }

void SystemMenu::AppendString(int command, const std::string& text) {
  items_.push_back({false, command, text});
}

// Only the first item with the command changes, should several share it.
bool SystemMenu::CheckItem(int command, bool checked) {
  for (SystemMenuItem& item : items_) {
    // Separators carry command 0, so without this test command 0 would match one.
    if (item.separator || item.command != command) continue;
    item.checkable = true;
    item.checked = checked;
    return true;
  }
  return false;
}
