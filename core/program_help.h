#pragma once
// --help, -h and --version, answered by every program of the suite before it
// touches any file or the terminal.
//
// For a program folder to take part:
//   - keep the program's usage text in the folder's help.txt (plain ASCII,
//     lines under 80 columns: what it does, its arguments, the files it reads
//     and writes, its exit codes, the manual page to read); talvo_program()
//     in cmake/Talvo.cmake builds it into ThisProgram();
//   - start main() with
//       if (const auto answered = talvo::AnswerInformationOption(argc, argv)) return *answered;
// The DOS usage texts of the programs stay as they are for their own triggers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvo {

// The version of the whole suite, as --version gives it.
inline constexpr std::string_view SuiteVersion = "1.40";

struct ProgramHelp {
  std::string_view name;  // the DOS name, "TALVOSET"
  std::string_view text;  // the folder's help.txt
};

// The running program's help; defined by the text that talvo_program()
// generates from the folder's help.txt.
const ProgramHelp& ThisProgram();

// The text to print when the first argument is --help, -h or --version;
// nothing for any other command line.
std::optional<std::string> InformationText(const ProgramHelp& help,
                                           const std::vector<std::string>& args);

// Prints InformationText on standard output and gives exit code 0, or gives
// nothing when the command line asks for the program's own work.
std::optional<int> AnswerInformationOption(const ProgramHelp& help,
                                           const std::vector<std::string>& args);
inline std::optional<int> AnswerInformationOption(int argc, char** argv) {
  return AnswerInformationOption(ThisProgram(),
                                 std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

}  // namespace talvo
