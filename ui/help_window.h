#pragma once

// The help window (layout 103): the guide, one wrapped paragraph per line,
// in a box that scrolls, and 閉じる. It opens as large as the screen allows
// up to its usual size, can be enlarged, and closes by Escape, Enter or
// 閉じる.

#include <string>

#include "ui/window/dialog.h"
#include "ui/window/edit_box.h"

class HelpWindow : public Dialog {
 public:
  explicit HelpWindow(std::string text, Dialog* parent = nullptr);
  ~HelpWindow() override;

  EditBox m_textEdit;

 protected:
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnHelp() override {}  // F1 here opens no second guide

 private:
  std::string text_;
};
