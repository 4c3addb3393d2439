#include <string>
#include <vector>

#include "archive/program.h"
#include "platform/exit.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return talvo::RunProgram([&args] { return talvo::archive::Run(talvo::RealHost(), args); });
}
