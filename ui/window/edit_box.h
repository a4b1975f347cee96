#pragma once

// A handle on one edit box of a dialog, found by its control number. The
// dialog's data exchange binds it (DataExchange::Control); before that, and
// after the dialog is gone, every call does nothing and reads are empty.

#include <string>
#include <vector>

#include "ui/window/menu_command.h"
#include "ui/window/window_handle.h"

class Dialog;

class EditBox {
 public:
  EditBox() = default;

  bool IsBound() const;
  int ControlNumber() const { return number_; }

  // Replaces the whole text in one call; "\r\n" (and a lone "\n") become
  // line breaks of a multi-line box. A multi-line read-only box keeps its
  // scroll position where the new text allows. Clears the modified flag.
  void SetWindowText(const std::string& utf8);

  // Replaces line `index` (0-based) of a multi-line box with `utf8`, which
  // holds no line break; the other lines, the scroll position and the
  // modified flag stay as they are, and the box lays out and repaints only
  // that line. Does nothing when the box has no such line.
  void ReplaceLine(int index, const std::string& utf8);

  // The whole text, UTF-8; the lines of a multi-line box end in "\r\n"
  // between them, as they were set.
  std::string GetWindowText() const;

  // Moves the keyboard focus to this box. Synchronous: the box that loses
  // the focus has had its kill-focus notification when this returns.
  void SetFocus();

  // Selects the whole text without scrolling the box.
  void SelectAll();

  // The description that assistive tools read out with the box's name;
  // they are told when it changes.
  void SetAccessibleDescription(const std::string& utf8);
  // The name they read for it, in place of the layout's; the data
  // exchange's messages call the box by it too.
  void SetAccessibleName(const std::string& utf8);

  // True when the user has changed the text (typing, pasting, deleting)
  // since the program last set it with SetWindowText or SetModified(false).
  bool IsModified() const;
  void SetModified(bool modified);

  // Items of the program's own at the head of the box's right-click menu,
  // above a separator and the box's edit items. Replaces earlier ones.
  void SetMenuCommands(std::vector<MenuCommand> commands);

  // This box's window, to compare with Dialog::GetFocus().
  WindowHandle Handle() const;
  bool HasFocus() const;

 private:
  friend class DataExchange;
  Dialog* dialog_ = nullptr;
  int number_ = -1;
};

inline bool operator==(const EditBox& box, WindowHandle window) {
  return !window.IsNull() && box.Handle() == window;
}
