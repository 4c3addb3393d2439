#pragma once
// TALVOPAC, the mail compression utility: packs the outbound mail of the
// nodes named in TALVOPAC.CTL into one packet per node with outside
// archivers, and unpacks the packets that have arrived in the inbound area.
// It reads no configuration of the system and takes no parameters.

#include <string>
#include <vector>

#include "platform/host.h"

namespace talvo::compress {

// args are the parameters after the program name. Returns the exit code or
// ends through EndProgram.
int Run(Host& host, const std::vector<std::string>& args);

}  // namespace talvo::compress
