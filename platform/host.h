#pragma once
// Everything a program needs of the host, handed to program logic so that tests
// can replace each service.

#include <string_view>

#include "platform/clock.h"
#include "platform/commands.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace talvo {

struct Host {
  FileSystem& fs;
  Console& console;
  Clock& clock;
  Environment& env;
  CommandRunner& commands;
};

// The real host: the host file system, the terminal console (or plain
// standard output when that is not a terminal), the system clock.
Host& RealHost();

// Writes text to standard output as it is, without a console (the answers to
// --help and --version). False when it could not all be written.
bool WriteStandardOutput(std::string_view text);

}  // namespace talvo
