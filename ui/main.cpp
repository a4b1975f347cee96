// The calculator program: one application object, which owns the equation
// store and runs the main dialog.

#include "ui/solver_app.h"

namespace {
SolverApp theApp;
}  // namespace

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
