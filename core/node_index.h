#pragma once
// The node index KIVRAN.IDX, its source TALVO.RAW and the flow-file list
// TALVO.KEY: building and checking.

#include <functional>
#include <vector>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace talvo {

constexpr int MaxIndexEntryLength = 70;

enum class BuildResult {
  Done,
  SourceMissing,      // the source could not be opened; nothing was written
  TargetNotWritten,   // the target could not be created or written; the old one stays
};

// TALVO.RAW to KIVRAN.IDX: every line unchanged except those beginning with
// "!" or ";". The index is replaced only when it was written whole. flowList,
// when given, gets in the same pass what BuildFlowList makes of the new index.
BuildResult BuildNodeIndex(Host& host, std::string_view sourcePath = "TALVO.RAW",
                           std::string_view indexPath = "KIVRAN.IDX",
                           FileWriter* flowList = nullptr);

// KIVRAN.IDX to TALVO.KEY: for each line holding ".FLS", the upper-cased text
// before it followed by ".FLO". SourceMissing when the index cannot be opened.
BuildResult BuildFlowList(Host& host, std::string_view indexPath = "KIVRAN.IDX",
                          std::string_view keyPath = "TALVO.KEY");

// The faults of one index line (already known to hold ".FLS" once upper-cased),
// in the order they are reported; empty when the entry is sound.
std::vector<std::string> NodeIndexEntryFaults(std::string_view upperLine);

// Checks KIVRAN.IDX and writes the two-line reports to the console.
// beforeEachLine, when given, runs for every line read (line number), before
// its tests: TALVOSET shows its progress text there. Returns false when the
// index could not be opened (then nothing is reported).
bool CheckNodeIndex(Host& host, std::string_view indexPath = "KIVRAN.IDX",
                    const std::function<void(int)>& beforeEachLine = {});

}  // namespace talvo
