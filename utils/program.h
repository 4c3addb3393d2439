#pragma once
// TALVOU, the command-line utilities: the one entry of the program, which main() runs.

#include <string>
#include <vector>

#include "platform/host.h"

namespace talvo::utils {

// args are the parameters after the program name. Returns the exit code or
// ends through EndProgram.
int Run(Host& host, const std::vector<std::string>& args);

}  // namespace talvo::utils
