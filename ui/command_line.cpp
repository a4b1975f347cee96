/*
 * Turns the arguments into one request and builds the texts that answer it, leaving the printing
 * to the caller. Arguments are checked from left to right, so the first one not understood is
 * reported: "--help x" refuses "x".
 */
#include "ui/command_line.h"

#include <string_view>

#include "core/escaped_text.h"

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  using R = CommandLineRequest;
  // Covers an argc of 0 too, so argv[1] is never read when absent.
  if (argc <= 1) return {};
  const std::string_view first = argv[1];
  if (first != "--help" && first != "--version") return {R::Refused, argv[1]};
  if (argc > 2) return {R::Refused, argv[2]};  // one request a run
  return {first == "--help" ? R::Help : R::Version, {}};
}

std::string VersionText() { return std::string("qrv ") + QRV_VERSION + "\n"; }

std::string UsageText() {
  return "usage: qrv [--help | --version]\n"
         "Kesto Vantor: solves n linear equations in n complex unknowns in a window.\n"
         "  --help     show this text and exit\n"
         "  --version  show the version and exit\n";
}

std::string RefusalText(const std::string& argument) {
  return "qrv: unknown argument \"" + EscapeControlCharacters(argument) + "\"\n" + UsageText();
}
