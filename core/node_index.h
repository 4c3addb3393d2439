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
// "!" or ";". The index is replaced only when it was written whole.
// eachIndexLine, when given, gets every line written to the index, in order:
// the lines that reading the new index gives, so that what is made from the
// index can be made in the same pass.
BuildResult BuildNodeIndex(Host& host, std::string_view sourcePath = "TALVO.RAW",
                           std::string_view indexPath = "KIVRAN.IDX",
                           const std::function<void(std::string_view)>& eachIndexLine = {});

// The TALVO.KEY line of an index line: the upper-cased text before ".FLS"
// (in any letter case) followed by ".FLO"; false when the line names no flow
// file.
bool FlowListLine(std::string_view indexLine, std::string& flowLine);

// KIVRAN.IDX to TALVO.KEY: for each line holding ".FLS", the upper-cased text
// before it followed by ".FLO". SourceMissing when the index cannot be opened.
BuildResult BuildFlowList(Host& host, std::string_view indexPath = "KIVRAN.IDX",
                          std::string_view keyPath = "TALVO.KEY");

// The faults of one index line (already known to hold ".FLS" in some letter
// case), in the order they are reported; empty when the entry is sound. None
// of the tests depends on letter case.
std::vector<std::string> NodeIndexEntryFaults(std::string_view entry);

// Checks KIVRAN.IDX and writes the two-line reports to the console.
// beforeEachLine, when given, runs for every line read (line number), before
// its tests: TALVOSET shows its progress text there. Returns false when the
// index could not be opened (then nothing is reported).
bool CheckNodeIndex(Host& host, std::string_view indexPath = "KIVRAN.IDX",
                    const std::function<void(int)>& beforeEachLine = {});

// The check of the index lines gathered as they are written, to be reported
// later as CheckNodeIndex reports the index file. At most maxFaultyLines
// faulty entries are kept: beyond them the findings are incomplete, and the
// index is to be checked from its file.
class NodeIndexFindings {
 public:
  explicit NodeIndexFindings(std::size_t maxFaultyLines = 4096);
  void Add(std::string_view line);  // the next index line
  bool Complete() const { return complete_; }
  // Writes what CheckNodeIndex would, beforeEachLine run for every line.
  void Report(Console& console, const std::function<void(int)>& beforeEachLine = {}) const;

 private:
  struct FaultyLine {
    int number;
    std::vector<std::string> faults;
    std::string shown;
  };
  std::size_t maxFaultyLines_;
  int lines_ = 0;
  bool complete_ = true;
  std::vector<FaultyLine> faulty_;
};

}  // namespace talvo
