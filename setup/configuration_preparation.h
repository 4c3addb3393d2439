#pragma once
// TALVOSET: makes KIVRAN.CFG, KIVRAN.IDX and TALVO.KEY from their sources in
// the current directory and checks the node index.

#include <string_view>

#include "platform/host.h"

namespace talvo {

// The title both runs begin with: an empty line, the title in light grey,
// an empty line.
void WriteTalvosetTitle(Console& console, std::string_view title);

// Runs the four steps; returns the exit code (or ends the program).
int RunConfigurationPreparation(Host& host);

}  // namespace talvo
