#pragma once
// --help, -h and --version: every program of the suite answers them before
// it touches any file or the terminal, since RunProgram(entry, argc, argv)
// (platform/host.h) looks at the first parameter before anything else.
//
// Each program folder keeps its text in help.txt (plain ASCII, lines under 80
// columns: what the program does, its arguments, the files it reads and
// writes, its exit codes, the manual page to read). talvo_program() in
// cmake/Talvo.cmake builds it into the program as ThisProgram(); a folder
// without help.txt gets a two-line text naming the manual page. The DOS usage
// texts of the programs stay as they are for their own triggers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvo {

struct ProgramHelp {
  std::string_view name;     // the DOS name, "TALVOSET"
  std::string_view text;     // the folder's help.txt
  std::string_view version;  // the suite's version
};

// The running program's help, generated from its folder's help.txt.
const ProgramHelp& ThisProgram();

// The text to print when the first parameter is --help, -h or --version;
// nothing for any other command line.
std::optional<std::string> InformationText(const ProgramHelp& help,
                                           const std::vector<std::string>& args);

// Prints InformationText on standard output and gives exit code 0 (1 when it
// cannot be written), or gives nothing when the command line asks for the
// program's own work.
std::optional<int> AnswerInformationOption(const ProgramHelp& help,
                                           const std::vector<std::string>& args);

}  // namespace talvo
