#include "modem/modem_selection.h"
#include "platform/exit.h"
#include "platform/host.h"

int main() {
  return talvo::RunProgram([] { return talvo::RunModemSelection(talvo::RealHost()); });
}
