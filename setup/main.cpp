#include <string_view>

#include "core/program_help.h"
#include "platform/exit.h"
#include "platform/host.h"
#include "setup/configuration_check.h"
#include "setup/configuration_preparation.h"

int main(int argc, char** argv) {
  if (const auto answered = talvo::AnswerInformationOption(argc, argv)) return *answered;
  const bool check = argc > 1 && std::string_view(argv[1]) == "--check";
  return talvo::RunProgram([check] {
    return check ? talvo::RunConfigurationCheck(talvo::RealHost())
                 : talvo::RunConfigurationPreparation(talvo::RealHost());
  });
}
