#pragma once
// Everything a program needs of the host, handed to program logic so that tests
// can replace each service.

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/commands.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace talvo {

struct Host {
  FileSystem& fs;
  Console& console;
  Clock& clock;
  Environment& env;
  CommandRunner& commands;
};

// The real host: the host file system, the terminal console (or plain
// standard output when that is not a terminal), the system clock.
Host& RealHost();

// A program's entry: the host and the parameters after the program name.
using ProgramEntry = int (*)(Host& host, const std::vector<std::string>& args);

// What main() does: answers --help, -h and --version (platform/program_help.h),
// or runs the entry on the real host with the command line's
// parameters through RunProgram and returns the exit code.
int RunProgram(ProgramEntry entry, int argc, char** argv);

}  // namespace talvo
