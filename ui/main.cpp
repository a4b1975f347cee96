// The calculator program: one application object, which owns the equation
// store and runs the main dialog. The command line is read before the
// toolkit starts, so --help and --version need no display.

#include <cstdio>

#include "ui/command_line.h"
#include "ui/solver_app.h"

namespace {
SolverApp theApp;
}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ReadCommandLine(argc, argv);
  switch (line.request) {
    case CommandLineRequest::Help:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CommandLineRequest::Version:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case CommandLineRequest::Refused:
      std::fputs(RefusalText(line.refusedArgument).c_str(), stderr);
      return 2;
    case CommandLineRequest::Run:
      break;
  }
  return theApp.Run(argc, argv);
}
