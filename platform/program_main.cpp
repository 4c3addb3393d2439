// RunProgram for main(): kept apart from host.cpp because it needs the
// program's help text (ThisProgram), which only the programs themselves have.
#include "platform/exit.h"
#include "platform/host.h"
#include "platform/program_help.h"

namespace talvo {

int RunProgram(ProgramEntry entry, int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Before the host is made: --help touches no file and not the terminal.
  if (const std::optional<int> answered = AnswerInformationOption(ThisProgram(), args))
    return *answered;
  return RunProgram([entry, &args] { return entry(RealHost(), args); });
}

}  // namespace talvo
