#include "core/program_help.h"
#include "platform/exit.h"
#include "platform/host.h"
#include "route/mail_routing.h"

int main(int argc, char** argv) {
  if (const auto answered = talvo::AnswerInformationOption(argc, argv)) return *answered;
  return talvo::RunProgram([] { return talvo::RunMailRouting(talvo::RealHost()); });
}
