#include <string>
#include <vector>

#include "core/program_help.h"
#include "extended/talvoex.h"
#include "platform/exit.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  if (const auto answered = talvo::AnswerInformationOption(argc, argv)) return *answered;
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return talvo::RunProgram([&args] { return talvo::RunTalvoex(talvo::RealHost(), args); });
}
