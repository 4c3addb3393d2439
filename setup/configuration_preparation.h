#pragma once
// TALVOSET: makes KIVRAN.CFG, KIVRAN.IDX and TALVO.KEY from their sources in
// the current directory and checks the node index.

#include "platform/host.h"

namespace talvo {

// Runs the four steps; returns the exit code (or ends the program).
int RunConfigurationPreparation(Host& host);

}  // namespace talvo
