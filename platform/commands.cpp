#include "platform/commands.h"

#include <cstdlib>

#include "platform/command_runner.h"

namespace talvo {

namespace {

class ProcessEnvironment : public Environment {
 public:
  std::string Get(std::string_view name) override {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::string(value) : std::string();
  }
};

}  // namespace

Environment& HostEnvironment() {
  static ProcessEnvironment environment;
  return environment;
}

CommandRunner& HostCommandRunner() {
  static PosixCommandRunner runner(HostEnvironment(), HostFileSystem());
  return runner;
}

std::string ShellQuote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  quoted += '\'';
  return quoted;
}

}  // namespace talvo
