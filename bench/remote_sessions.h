#pragma once
#include <string>

namespace talvo::bench {

// Prints the TALVORM line of the benchmarks; false when a goal was missed.
bool BenchRemoteSessions(const std::string& binDir, const std::string& scratch);

// Prints the lines of TALVORM's library mode (a walk over 100 slots of 20 KB)
// and of its table of contents (100 entries); false when a goal was missed.
bool BenchRemoteLibrary(const std::string& binDir, const std::string& scratch);

}  // namespace talvo::bench
