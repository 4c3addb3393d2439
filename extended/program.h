#pragma once
// TALVOEX, the extended message utility: serves the senders of the messages
// that have arrived in the inbound area as their node-index entries allow,
// with receipts, status reports, remote programming and the alarm.

#include <string>
#include <vector>

#include "platform/host.h"

namespace talvo::extended {

// args are the parameters after the program name. Returns the exit code or
// ends through EndProgram.
int Run(Host& host, const std::vector<std::string>& args);

}  // namespace talvo::extended
