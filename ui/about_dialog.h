#pragma once

#include "ui/window/dialog.h"

// The version box (layout 100): the icon, the program's name and version,
// the copyright line and OK. Exchanges nothing.
class AboutDialog : public Dialog {
 public:
  explicit AboutDialog(Dialog* parent = nullptr);
  ~AboutDialog() override;

 protected:
  void DoDataExchange(DataExchange& dx) override;
};
