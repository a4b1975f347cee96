#pragma once

// The application: owns the equation store for the whole run and runs the
// main dialog modally from InitInstance.

#include <memory>

#include "core/equation_store.h"
#include "ui/window/application.h"

class SolverDialog;

class SolverApp : public Application {
 public:
  SolverApp();
  ~SolverApp() override;

  // Runs the main dialog until it closes; false, so that the program ends.
  bool InitInstance() override;
  // F1: a short guide to entering a system and reading the answer.
  void OnHelp() override;

  EquationStore& Store() { return *store_; }

 private:
  std::unique_ptr<EquationStore> store_;
  SolverDialog* mainWindow_ = nullptr;  // while InitInstance runs it
};
