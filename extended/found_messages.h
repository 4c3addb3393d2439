#pragma once
// The messages waiting in the inbound area, taken up to 20 at a time into the
// found-message table.

#include <string>
#include <vector>

#include "extended/extended_run.h"

namespace talvo::extended {

constexpr std::size_t FoundMessageTableSize = 20;

// Full names of the inbound area's "*.FLS" entries, in the order found.
std::vector<std::string> FindInboundMessages(ExtendedRun& run);

// The next table of at most 20 names from position next on, each written as
// "Found: " and its name; next moves past them.
std::vector<std::string> NextFoundMessageTable(ExtendedRun& run,
                                               const std::vector<std::string>& messages,
                                               std::size_t& next);

}  // namespace talvo::extended
