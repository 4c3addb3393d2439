#pragma once
// TALVOARC, the message archive utility: moves the library messages that have
// been read into the numbered files of the archive directory and, when asked,
// opens a full-screen reader over the archive.

#include <string>
#include <vector>

#include "platform/host.h"

namespace talvo::archive {

// args are the parameters after the program name. Returns the exit code or
// ends through EndProgram.
int Run(Host& host, const std::vector<std::string>& args);

}  // namespace talvo::archive
