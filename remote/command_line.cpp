#include "remote/command_line.h"

#include "core/text.h"
#include "platform/serial_line.h"

namespace talvo::remote {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  c.HasArguments = !args.empty();
  c.KeepPortOpen = args.size() >= 3;
  c.LocalMode = args.empty() || (args.size() >= 3 && (args[2] == "L" || args[2] == "l"));
  if (c.HasArguments) {
    c.CommandSpeed = ParseNumber(Cut(args[0], 5));
    c.CommandPort = args.size() >= 2 ? ParseNumber(Cut(args[1], 5)) : 0;
  }
  return c;
}

bool CallerOnStandardStreams(Environment& env, const std::vector<std::string>& args) {
  const CommandLine c = ParseCommandLine(args);
  if (c.LocalMode || c.CommandPort < 1) return false;
  return LineUsesStandardStreams(LineKindOf(env, c.CommandPort));
}

}  // namespace talvo::remote
