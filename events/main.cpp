#include <string>

#include "core/program_help.h"
#include "events/event_manager.h"
#include "platform/exit.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  if (const auto answered = talvo::AnswerInformationOption(argc, argv)) return *answered;
  const std::string fileName = argc > 1 ? argv[1] : "";
  return talvo::RunProgram([&] { return talvo::RunEventManager(talvo::RealHost(), fileName); });
}
