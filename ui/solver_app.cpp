/*
 * Runs the whole program as one modal dialog over a store that outlives it; returning false then
 * ends the run.
 */
#include "ui/solver_app.h"

#include "ui/help_text.h"
#include "ui/help_window.h"
#include "ui/solver_dialog.h"

SolverApp::SolverApp() : store_(std::make_unique<EquationStore>()) {
  SetDesktopFileName(QRV_DESKTOP_ID);
}

SolverApp::~SolverApp() = default;

bool SolverApp::InitInstance() {
  SolverDialog dialog(*store_);
  mainWindow_ = &dialog;
  dialog.DoModal();
  // The dialog is a local, so the pointer must not outlast it: OnHelp passes it as parent.
  mainWindow_ = nullptr;
  return false;
}

void SolverApp::OnHelp() {
  HelpWindow help(kHelpText, mainWindow_);
  help.DoModal();
}
