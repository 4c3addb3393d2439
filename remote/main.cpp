#include <string>
#include <vector>

#include "platform/detached_console.h"
#include "platform/exit.h"
#include "platform/host.h"
#include "platform/program_help.h"
#include "remote/command_line.h"
#include "remote/program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (const auto answered = talvo::AnswerInformationOption(talvo::ThisProgram(), args))
    return *answered;
  return talvo::RunProgram([&args] {
    // A caller on standard input and output has them to itself: the local
    // console is then detached, and the terminal console is never made.
    const bool detached =
        talvo::remote::CallerOnStandardStreams(talvo::HostEnvironment(), args);
    talvo::Host& host = detached ? talvo::DetachedConsoleHost() : talvo::RealHost();
    return talvo::remote::Run(host, args);
  });
}
