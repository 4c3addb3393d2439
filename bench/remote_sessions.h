#pragma once
#include <string>

namespace talvo::bench {

// Prints the TALVORM line of the benchmarks; false when a goal was missed.
bool BenchRemoteSessions(const std::string& binDir, const std::string& scratch);

}  // namespace talvo::bench
