#include "core/node_index.h"

#include "core/text.h"

namespace talvo {

namespace {

bool IsCommentLine(std::string_view line) {
  return !line.empty() && (line[0] == '!' || line[0] == ';');
}

// Index lines are at most 70 characters when sound; longer ones are kept whole
// so that the check can report them and nothing of the source is lost.
constexpr std::size_t SourceLineLength = 255;

}  // namespace

namespace {

// The TALVO.KEY line of an index line: the upper-cased text before ".FLS"
// followed by ".FLO"; false when the line names no flow file. upper is room
// for the upper-cased line.
bool FlowListLine(std::string_view indexLine, std::string& upper, std::string& flowLine) {
  upper.assign(indexLine);
  UpperCaseInPlace(upper);
  const std::size_t at = upper.find(".FLS");
  if (at == std::string::npos || at == 0) return false;
  flowLine.assign(upper, 0, at);
  flowLine += ".FLO";
  return true;
}

}  // namespace

BuildResult BuildNodeIndex(Host& host, std::string_view sourcePath, std::string_view indexPath,
                           FileWriter* flowList) {
  auto source = host.fs.OpenText(sourcePath);
  if (!source) return BuildResult::SourceMissing;
  auto index = host.fs.Replace(indexPath);
  if (!index) return BuildResult::TargetNotWritten;
  std::string line;
  std::string upper;
  std::string flowLine;
  while (source->ReadLine(line, SourceLineLength)) {
    if (IsCommentLine(line)) continue;
    index->WriteLine(line);
    // The index reads back the line as written: the flow list made here is
    // the one that reading the new index would give.
    if (flowList && FlowListLine(line, upper, flowLine)) flowList->WriteLine(flowLine);
  }
  return index->Commit() ? BuildResult::Done : BuildResult::TargetNotWritten;
}

BuildResult BuildFlowList(Host& host, std::string_view indexPath, std::string_view keyPath) {
  auto index = host.fs.OpenText(indexPath);
  if (!index) return BuildResult::SourceMissing;
  auto key = host.fs.Replace(keyPath);
  if (!key) return BuildResult::TargetNotWritten;
  std::string line;
  std::string upper;
  std::string flowLine;
  while (index->ReadLine(line, SourceLineLength))
    if (FlowListLine(line, upper, flowLine)) key->WriteLine(flowLine);
  return key->Commit() ? BuildResult::Done : BuildResult::TargetNotWritten;
}

namespace {

// Whether some ";" of the entry is followed by one of the speeds a line can run.
bool HoldsBaudRate(std::string_view upperLine) {
  static constexpr std::string_view speeds[] = {"300", "1200", "2400", "9600", "19200"};
  for (std::size_t at = upperLine.find(';'); at != std::string_view::npos;
       at = upperLine.find(';', at + 1)) {
    const std::string_view after = upperLine.substr(at + 1);
    for (std::string_view speed : speeds)
      if (StartsWith(after, speed)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> NodeIndexEntryFaults(std::string_view upperLine) {
  std::vector<std::string> faults;
  if (upperLine.size() > MaxIndexEntryLength) faults.push_back("Entry over 70 characters in length!");
  if (!Contains(upperLine, ",")) faults.push_back("Missing comma after FLS declaration!");
  if (!Contains(upperLine, ";")) faults.push_back("Missing semicolon after telephone number!");
  if (!HoldsBaudRate(upperLine)) faults.push_back("No baud rate for this entry!");
  return faults;
}

bool CheckNodeIndex(Host& host, std::string_view indexPath,
                    const std::function<void(int)>& beforeEachLine) {
  auto index = host.fs.OpenText(indexPath);
  if (!index) return false;
  std::string line;
  std::string upper;
  int number = 0;
  while (index->ReadLine(line, SourceLineLength)) {
    ++number;
    if (beforeEachLine) beforeEachLine(number);
    if (IsCommentLine(line)) continue;
    upper = line;
    UpperCaseInPlace(upper);
    if (!Contains(upper, ".FLS")) continue;
    for (const std::string& fault : NodeIndexEntryFaults(upper)) {
      host.console.WriteLine("Line:" + RightAligned(number, 4) + " -> " + fault);
      host.console.WriteLine("          -> " + Cut(upper, 65));
    }
  }
  return true;
}

}  // namespace talvo
