#pragma once
// Running the command interpreter and finding the suite's programs on a POSIX
// host.

#include <string>
#include <vector>

#include "platform/command_runner.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/posix_directories.h"

namespace talvo {

class PosixCommandRunner : public CommandRunner {
 public:
  // COMSPEC and SHELL come from env; spliced DOS paths are mapped through fs.
  PosixCommandRunner(Environment& env, FileSystem& fs) : env_(env), fs_(fs) {}

  int Run(std::string_view commandText) override;
  int RunWithoutShell(std::string_view commandText, std::string_view variable) override;
  bool UsesComspec() override;
  std::string SplicePath(std::string_view dosPath) override;
  int RunShell() override;
  std::string FindProgram(std::string_view dosName) override;

 private:
  // Children start in the file system's current directory.
  int RunChild(const std::vector<std::string>& arguments,
               const std::vector<std::string>& extraVariables = {});

  Environment& env_;
  FileSystem& fs_;
  PosixDirectories directories_;
};

// Starts a program (found on PATH when it names no directory) with the given
// arguments (arguments[0] is the program), with the running executable's
// directory in front of PATH, in workingDirectory (a host path; empty: ours),
// and waits for it. The child process hooks run around it. Returns its exit
// code; 127 when it could not be started, 128 + the signal when a signal
// ended it.
// The extra variables ("NAME=value") replace any of the same names.
int RunChildProgram(const std::vector<std::string>& arguments,
                    const std::string& workingDirectory = {},
                    const std::vector<std::string>& extraVariables = {});

// A command text split into words at blanks and tabs, as RunWithoutShell
// runs it.
std::vector<std::string> CommandWords(std::string_view commandText);

// The directory of the running executable; empty when the host cannot tell.
std::string ExecutableDirectory();

}  // namespace talvo
