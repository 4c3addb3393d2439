#pragma once
// Everything a program needs of the host, handed to program logic so that tests
// can replace each service.

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/command_runner.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/file_system.h"

namespace talvo {

struct Host {
  FileSystem& fs;
  Console& console;
  Clock& clock;
  Environment& env;
  CommandRunner& commands;
};

// The host objects, each made once, here and nowhere else: the host file
// system (drives through TALVO_DRIVE_X of the process environment), the
// process environment, the command runner over both, and the real host with
// the terminal console (or plain standard output when that is not a
// terminal) and the system clock.
FileSystem& HostFileSystem();
Environment& HostEnvironment();
CommandRunner& HostCommandRunner();
Host& RealHost();

// A program's entry: the host and the parameters after the program name.
using ProgramEntry = int (*)(Host& host, const std::vector<std::string>& args);

// What main() does: answers --help, -h and --version (platform/program_help.h),
// or runs the entry on the real host with the command line's
// parameters through RunProgram and returns the exit code.
int RunProgram(ProgramEntry entry, int argc, char** argv);

}  // namespace talvo
