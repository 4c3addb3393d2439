#pragma once
// TALVORM's command line: "TALVORM speed port [third]". Without arguments the
// program runs in local mode; a third argument "L" (or "l") selects local mode,
// any other third argument remote mode; any third argument keeps the port
// open at the end.

#include <string>
#include <vector>

#include "platform/environment.h"

namespace talvo::remote {

struct CommandLine {
  bool LocalMode = true;
  bool KeepPortOpen = false;
  bool HasArguments = false;
  int CommandSpeed = 0;  // 0 when missing or not a number
  int CommandPort = 0;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// True when the session's caller will have the program's standard input and
// output (TALVO_COMn "stdio" or "telnet" for a remote session): the local
// console must then stay off them.
bool CallerOnStandardStreams(Environment& env, const std::vector<std::string>& args);

}  // namespace talvo::remote
