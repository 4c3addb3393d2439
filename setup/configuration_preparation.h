#pragma once
// TALVOSET's own run: KIVRAN.CFG, KIVRAN.IDX and TALVO.KEY made from their
// sources in the current directory, then the check of the node index.

#include <string_view>

#include "platform/host.h"

namespace talvo::setup {

// The title both runs begin with: an empty line, the title in light grey,
// an empty line.
void WriteTalvosetTitle(Console& console, std::string_view title);

// Runs the four steps; returns the exit code (or ends the program).
int RunConfigurationPreparation(Host& host);

}  // namespace talvo::setup
