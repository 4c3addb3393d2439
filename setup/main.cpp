#include "platform/exit.h"
#include "platform/host.h"
#include "setup/configuration_preparation.h"

int main() {
  return talvo::RunProgram([] { return talvo::RunConfigurationPreparation(talvo::RealHost()); });
}
