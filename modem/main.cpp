#include "core/program_help.h"
#include "modem/modem_selection.h"
#include "platform/exit.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  if (const auto answered = talvo::AnswerInformationOption(argc, argv)) return *answered;
  return talvo::RunProgram([] { return talvo::RunModemSelection(talvo::RealHost()); });
}
