#pragma once
// TALVOEX, the extended message utility: serves the senders of the messages
// that have arrived in the inbound area as their node-index entries allow,
// with receipts, status reports, remote programming and the alarm.

#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace talvo {

inline constexpr std::string_view TalvoexVersion = "1.40";

// The whole program: returns the exit code or ends through EndProgram.
int RunTalvoex(Host& host, const std::vector<std::string>& args);

}  // namespace talvo
