#pragma once
// TALVOSET --check: reads KIVRAN.RAW and TALVO.RAW in the current directory,
// writes nothing, and reports what would keep the node from working: lines
// that no keyword matches, missing settings, faulty or repeated node entries,
// baud rates that are not allowed, a configuration source that others may
// read, and the host directory behind every area and drive in use.

#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace talvo::setup {

// Runs the check; exit code 0 when nothing was found, 1 otherwise.
int RunConfigurationCheck(Host& host);

// The keyword of ConfigKeywords nearest to the first word of an unmatched
// line ("NODE " for "NOOD 42"), or empty when none is close.
std::string NearestKeyword(std::string_view upperLine);

}  // namespace talvo::setup
