#pragma once
// TALVORM, the remote message module: the program a caller meets. Started by
// what answered the call, with the line speed and the port on its command
// line ("TALVORM speed port [L]"), or without arguments by the operator at the
// local console.

#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/serial_line.h"

namespace talvo::remote {

// The whole program on the host's serial line: returns the exit code or ends
// through EndProgram.
int Run(Host& host, const std::vector<std::string>& args);

// The same on a given line (the tests' fake line).
int Run(Host& host, const std::vector<std::string>& args, SerialLine& line);

}  // namespace talvo::remote
