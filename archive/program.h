#pragma once
// TALVOARC, the message archive utility: moves the library messages that have
// been read into the numbered files of the archive directory and, when asked,
// opens a full-screen reader over the archive.

#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace talvo::archive {

inline constexpr std::string_view Version = "1.40";

// The whole program: returns the exit code or ends through EndProgram.
int Run(Host& host, const std::vector<std::string>& args);

}  // namespace talvo::archive
