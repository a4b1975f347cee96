#include "ui/help_window.h"

#include <utility>

#include "ui/resources/dialog_templates.h"
#include "ui/resources/resource_ids.h"

HelpWindow::HelpWindow(std::string text, Dialog* parent)
    : Dialog(HelpWindowTemplate(), parent), text_(std::move(text)) {}

HelpWindow::~HelpWindow() = default;

void HelpWindow::DoDataExchange(DataExchange& dx) {
  Dialog::DoDataExchange(dx);
  dx.Control(IDC_HELP_TEXT, m_textEdit);
}

bool HelpWindow::OnInitDialog() {
  Dialog::OnInitDialog();
  FitToScreen(kHelpWindowWidth, kHelpWindowHeight);
  m_textEdit.SetWindowText(text_);
  // The guide has the focus, unselected, so the keys scroll it at once.
  m_textEdit.SetFocus();
  return false;
}
