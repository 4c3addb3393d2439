#include "setup/configuration_check.h"
#include "setup/configuration_preparation.h"
#include "setup/program.h"

namespace talvo::setup {

int Run(Host& host, const std::vector<std::string>& args) {
  if (!args.empty() && args.front() == "--check") return RunConfigurationCheck(host);
  return RunConfigurationPreparation(host);
}

}  // namespace talvo::setup
