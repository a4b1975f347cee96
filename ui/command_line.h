#pragma once

// The program's command line. The calculator takes no input from it: only
// --help and --version are read, and every other argument (the toolkit's own
// options included) is refused before the window system is touched.

#include <string>

enum class CommandLineRequest { Run, Help, Version, Refused };

struct CommandLine {
  CommandLineRequest request = CommandLineRequest::Run;
  std::string refusedArgument;  // the first argument not understood
};

CommandLine ReadCommandLine(int argc, const char* const* argv);

// "qrv <version>\n", the version of the build.
std::string VersionText();
// A few lines: the synopsis and the two options.
std::string UsageText();
// The line that names a refused argument (escaped for the terminal),
// followed by the usage.
std::string RefusalText(const std::string& argument);
