#include "conference/conference_utility.h"
#include "platform/exit.h"
#include "platform/host.h"

int main() {
  return talvo::RunProgram([] { return talvo::RunConferenceUtility(talvo::RealHost()); });
}
