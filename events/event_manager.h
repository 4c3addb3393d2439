#pragma once
// TALVOEVT: the interactive editor of the event schedule.

#include <string>

#include "platform/host.h"

namespace talvo::events {

// Runs the editor on the file named on the command line, or on TALVO.EVT in
// the current directory when fileName is empty. Returns the exit code (or
// ends the program).
int RunEventManager(Host& host, const std::string& fileName);

}  // namespace talvo::events
