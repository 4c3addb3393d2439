#pragma once
// Tests for the suite's own program files by DOS name. On the host a program
// has no extension, so "TALVOSET.EXE" also matches a file named TALVOSET.

#include <string_view>

#include "platform/host.h"

namespace talvo {

// True when the program file is in the current directory (or the path given).
bool ProgramFilePresent(Host& host, std::string_view dosName);

// True for a program of this suite ("TALVOSET.EXE" or "TALVOSET"), which the
// others find in the current directory, beside themselves or on PATH.
bool IsSuiteProgram(std::string_view dosName);

}  // namespace talvo
