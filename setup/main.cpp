#include "core/program_help.h"
#include "platform/exit.h"
#include "platform/host.h"
#include "setup/configuration_preparation.h"

int main(int argc, char** argv) {
  if (const auto answered = talvo::AnswerInformationOption(argc, argv)) return *answered;
  return talvo::RunProgram([] { return talvo::RunConfigurationPreparation(talvo::RealHost()); });
}
