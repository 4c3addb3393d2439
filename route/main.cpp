#include "platform/exit.h"
#include "platform/host.h"
#include "route/mail_routing.h"

int main() {
  return talvo::RunProgram([] { return talvo::RunMailRouting(talvo::RealHost()); });
}
