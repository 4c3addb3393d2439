#pragma once
// Tests for the suite's own program files by DOS name. On the host a program
// has no extension, so "TALVOSET.EXE" also matches a file named TALVOSET.

#include <string_view>

#include "platform/host.h"

namespace talvo {

// True when the program file is in the current directory (or the path given).
bool ProgramFilePresent(Host& host, std::string_view dosName);

}  // namespace talvo
