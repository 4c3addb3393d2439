#include "compress/talvopac.h"
#include "platform/exit.h"
#include "platform/host.h"

int main() {
  return talvo::RunProgram([] { return talvo::RunTalvopac(talvo::RealHost()); });
}
