#include "core/node_index.h"

#include <algorithm>

#include "core/text.h"
#include "core/text_search.h"

namespace talvo {

namespace {

bool IsCommentLine(std::string_view line) {
  return !line.empty() && (line[0] == '!' || line[0] == ';');
}

// Index lines are at most 70 characters when sound; longer ones are kept whole
// so that the check can report them and nothing of the source is lost.
constexpr std::size_t SourceLineLength = 255;

// Index lines that name a flow file hold ".FLS" in any letter case.
const TextSearch flowFileMark(".FLS", LetterCase::Ignored);

}  // namespace

bool FlowListLine(std::string_view indexLine, std::string& flowLine) {
  const std::size_t at = flowFileMark.FindIn(indexLine);
  if (at == std::string_view::npos || at == 0) return false;
  flowLine.assign(indexLine.substr(0, at));
  UpperCaseInPlace(flowLine);
  flowLine += ".FLO";
  return true;
}

BuildResult BuildNodeIndex(Host& host, std::string_view sourcePath, std::string_view indexPath,
                           const std::function<void(std::string_view)>& eachIndexLine) {
  auto source = host.fs.OpenText(sourcePath);
  if (!source) return BuildResult::SourceMissing;
  auto index = host.fs.Replace(indexPath);
  if (!index) return BuildResult::TargetNotWritten;
  std::string_view line;
  std::string storage;
  while (source->ReadLineView(line, storage, SourceLineLength)) {
    if (IsCommentLine(line)) continue;
    index->WriteLine(line);
    if (eachIndexLine) eachIndexLine(line);
  }
  return index->Commit() ? BuildResult::Done : BuildResult::TargetNotWritten;
}

BuildResult BuildFlowList(Host& host, std::string_view indexPath, std::string_view keyPath) {
  auto index = host.fs.OpenText(indexPath);
  if (!index) return BuildResult::SourceMissing;
  auto key = host.fs.Replace(keyPath);
  if (!key) return BuildResult::TargetNotWritten;
  std::string_view line;
  std::string storage;
  std::string flowLine;
  while (index->ReadLineView(line, storage, SourceLineLength))
    if (FlowListLine(line, flowLine)) key->WriteLine(flowLine);
  return key->Commit() ? BuildResult::Done : BuildResult::TargetNotWritten;
}

namespace {

// Whether some ";" of the entry is followed by one of the speeds a line can run.
bool HoldsBaudRate(std::string_view entry) {
  static constexpr std::string_view speeds[] = {"300", "1200", "2400", "9600", "19200"};
  for (std::size_t at = entry.find(';'); at != std::string_view::npos;
       at = entry.find(';', at + 1)) {
    const std::string_view after = entry.substr(at + 1);
    for (std::string_view speed : speeds)
      if (after.size() >= speed.size() && std::equal(speed.begin(), speed.end(), after.begin()))
        return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> NodeIndexEntryFaults(std::string_view entry) {
  std::vector<std::string> faults;
  if (entry.size() > MaxIndexEntryLength) faults.push_back("Entry over 70 characters in length!");
  if (entry.find(',') == std::string_view::npos)
    faults.push_back("Missing comma after FLS declaration!");
  if (entry.find(';') == std::string_view::npos)
    faults.push_back("Missing semicolon after telephone number!");
  if (!HoldsBaudRate(entry)) faults.push_back("No baud rate for this entry!");
  return faults;
}

namespace {

// The faults of one index line as the check sees it: none for comments and
// for lines that name no flow file.
std::vector<std::string> IndexLineFaults(std::string_view line) {
  if (IsCommentLine(line) || !flowFileMark.In(line)) return {};
  return NodeIndexEntryFaults(line);
}

void ReportIndexLine(Console& console, int number, const std::vector<std::string>& faults,
                     std::string_view shown) {
  for (const std::string& fault : faults) {
    console.WriteLine("Line:" + RightAligned(number, 4) + " -> " + fault);
    console.WriteLine("          -> " + std::string(shown));
  }
}

// The tests do not depend on letter case: the line is upper-cased only to be
// shown.
std::string ShownIndexLine(std::string_view line) { return UpperCase(line.substr(0, 65)); }

}  // namespace

bool CheckNodeIndex(Host& host, std::string_view indexPath,
                    const std::function<void(int)>& beforeEachLine) {
  auto index = host.fs.OpenText(indexPath);
  if (!index) return false;
  std::string_view line;
  std::string storage;
  int number = 0;
  while (index->ReadLineView(line, storage, SourceLineLength)) {
    ++number;
    if (beforeEachLine) beforeEachLine(number);
    const std::vector<std::string> faults = IndexLineFaults(line);
    if (!faults.empty()) ReportIndexLine(host.console, number, faults, ShownIndexLine(line));
  }
  return true;
}

NodeIndexFindings::NodeIndexFindings(std::size_t maxFaultyLines) : maxFaultyLines_(maxFaultyLines) {}

void NodeIndexFindings::Add(std::string_view line) {
  ++lines_;
  std::vector<std::string> faults = IndexLineFaults(line);
  if (faults.empty() || !complete_) return;
  if (faulty_.size() == maxFaultyLines_) {
    complete_ = false;
    faulty_.clear();
    return;
  }
  faulty_.push_back({lines_, std::move(faults), ShownIndexLine(line)});
}

void NodeIndexFindings::Report(Console& console, const std::function<void(int)>& beforeEachLine) const {
  auto next = faulty_.begin();
  for (int number = 1; number <= lines_; ++number) {
    if (beforeEachLine) beforeEachLine(number);
    if (next == faulty_.end() || next->number != number) continue;
    ReportIndexLine(console, number, next->faults, next->shown);
    ++next;
  }
}

}  // namespace talvo
