#pragma once

// The dialog's system menu. The window systems here own the title bar, so
// the dialog keeps its own menu: it opens with Alt+Space and with a right
// click on the dialog's background, and a chosen item sends its command to
// Dialog::OnSysCommand. A new menu holds the standard items, in this order:
// 元のサイズに戻す(&R), 移動(&M), サイズ変更(&S), 最小化(&N), 最大化(&X),
// a separator, 閉じる(&C).

#include <string>
#include <vector>

// Commands of the standard items. Low four bits are zero, as for every
// system command; programs use commands below 0xF000 for their own items.
inline constexpr int kSysCommandSize = 0xF000;
inline constexpr int kSysCommandMove = 0xF010;
inline constexpr int kSysCommandMinimize = 0xF020;
inline constexpr int kSysCommandMaximize = 0xF030;
inline constexpr int kSysCommandClose = 0xF060;
inline constexpr int kSysCommandRestore = 0xF120;

struct SystemMenuItem {
  bool separator = false;
  int command = 0;   // 0 for a separator
  std::string text;  // UTF-8, '&' before the mnemonic; empty for a separator
  bool checkable = false;  // shown with a check mark when checked
  bool checked = false;
};

class SystemMenu {
 public:
  SystemMenu();  // the standard items

  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::vector<SystemMenuItem>& Items() const { return items_; }

  // Removes the item at `position` (0-based); false when there is none.
  bool DeleteByPosition(int position);
  void AppendSeparator();
  void AppendString(int command, const std::string& text);
  // Makes the item of `command` a check item in the given state; false
  // when there is none.
  bool CheckItem(int command, bool checked);

 private:
  std::vector<SystemMenuItem> items_;
};
