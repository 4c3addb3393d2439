#pragma once
// TALVOSET: makes KIVRAN.CFG, KIVRAN.IDX and TALVO.KEY from their sources in
// the current directory and checks the node index.

#include <string>
#include <vector>

#include "platform/host.h"

namespace talvo::setup {

// args are the parameters after the program name. Returns the exit code or
// ends through EndProgram.
int Run(Host& host, const std::vector<std::string>& args);

}  // namespace talvo::setup
