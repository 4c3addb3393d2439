#pragma once
// The command interpreter and the suite's own programs.

#include <functional>
#include <string>
#include <string_view>

namespace talvo {

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // Runs a command line: as COMSPEC "/C" <text> when COMSPEC is set and not
  // empty, otherwise as /bin/sh -c <text>; waits for it and returns its exit
  // code (which the system does not examine). The terminal is in normal mode
  // while the child runs.
  virtual int Run(std::string_view commandText) = 0;
  // A command from outside (one that arrived by mail): as COMSPEC "/C" <text>
  // when COMSPEC is set; otherwise the text is split into words at blanks and
  // run directly, with no shell to expand "*", "?", "~" or variables. The
  // child gets the environment variable setting ("NAME=value") as well, so
  // that it knows where the command came from.
  virtual int RunWithoutShell(std::string_view commandText, std::string_view variable) = 0;
  // True when commands go to COMSPEC (spliced data is then passed as given).
  virtual bool UsesComspec() = 0;
  // Text for splicing outside data (a flow-file line, a library name) into a
  // command line: under /bin/sh the DOS path becomes a quoted host path; under
  // COMSPEC it is returned unchanged.
  virtual std::string SplicePath(std::string_view dosPath) = 0;
  // An interactive shell: COMSPEC "/C COMMAND" when set, else $SHELL or /bin/sh.
  virtual int RunShell() = 0;
  // Finds a program of the suite by DOS name ("TALVOSET.EXE" or "TALVOSET"):
  // the current directory, then beside the running executable, then PATH.
  // Returns the host path, or empty when it is not found.
  virtual std::string FindProgram(std::string_view dosName) = 0;
};

// Quotes a host text for /bin/sh as one word.
std::string ShellQuote(std::string_view text);

// Called by the host command runner just before a child starts and just after
// it has ended (the console puts the terminal into normal mode and back).
// Either may be empty. Replaces earlier hooks.
void SetChildProcessHooks(std::function<void()> before, std::function<void()> after);

}  // namespace talvo
