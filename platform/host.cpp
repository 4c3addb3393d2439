#include "platform/host.h"

#include <memory>

#include <unistd.h>

#include "platform/exit.h"
#include "platform/plain_console.h"
#include "platform/posix_command_runner.h"
#include "platform/posix_file_system.h"
#include "platform/process_environment.h"
#include "platform/terminal_console.h"
#include "platform/terminal_state.h"

namespace talvo {
namespace {

// The console of the running program: the terminal console when standard
// output is a terminal, the plain one otherwise. Made once; its destruction at
// exit writes what is left and restores the terminal.
StreamConsole& ProgramConsole() {
  static const std::unique_ptr<StreamConsole> console = [] {
    // Ctrl-C ends the program with exit code 1 also when neither standard
    // input nor output is a terminal.
    InstallTerminalSignalHandlers();
    std::unique_ptr<StreamConsole> made;
    if (isatty(STDOUT_FILENO) == 1)
      made = std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO);
    else
      made = std::make_unique<PlainConsole>(STDIN_FILENO, STDOUT_FILENO);
    StreamConsole* raw = made.get();
    SetChildProcessHooks([raw] { raw->ReleaseTerminal(); }, [raw] { raw->ResumeTerminal(); });
    // Leaving the program body (normally, by EndProgram or by an error) shows
    // what was written and gives the terminal back before anything else
    // reports on it.
    AtProgramEnd([raw] {
      raw->FinishOutput();
      raw->ReleaseTerminal();
    });
    return made;
  }();
  return *console;
}

}  // namespace

Environment& HostEnvironment() {
  static ProcessEnvironment environment;
  return environment;
}

FileSystem& HostFileSystem() {
  static PosixFileSystem fileSystem(HostEnvironment());
  return fileSystem;
}

CommandRunner& HostCommandRunner() {
  static PosixCommandRunner runner(HostEnvironment(), HostFileSystem());
  return runner;
}

Host& RealHost() {
  static Host host{HostFileSystem(), ProgramConsole(), SystemClock(), HostEnvironment(),
                   HostCommandRunner()};
  return host;
}

}  // namespace talvo
