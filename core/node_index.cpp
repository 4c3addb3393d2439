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

BuildResult BuildNodeIndex(Host& host, std::string_view sourcePath, std::string_view indexPath) {
  auto source = host.fs.OpenText(sourcePath);
  if (!source) return BuildResult::SourceMissing;
  auto index = host.fs.Replace(indexPath);
  if (!index) return BuildResult::TargetNotWritten;
  std::string line;
  while (source->ReadLine(line, SourceLineLength))
    if (!IsCommentLine(line)) index->WriteLine(line);
  return index->Commit() ? BuildResult::Done : BuildResult::TargetNotWritten;
}

BuildResult BuildFlowList(Host& host, std::string_view indexPath, std::string_view keyPath) {
  auto index = host.fs.OpenText(indexPath);
  if (!index) return BuildResult::SourceMissing;
  auto key = host.fs.Replace(keyPath);
  if (!key) return BuildResult::TargetNotWritten;
  std::string line;
  std::string upper;
  while (index->ReadLine(line, SourceLineLength)) {
    upper = line;
    UpperCaseInPlace(upper);
    const std::size_t at = upper.find(".FLS");
    if (at == std::string::npos || at == 0) continue;
    key->WriteLine(upper.substr(0, at) + ".FLO");
  }
  return key->Commit() ? BuildResult::Done : BuildResult::TargetNotWritten;
}

std::vector<std::string> NodeIndexEntryFaults(std::string_view upperLine) {
  std::vector<std::string> faults;
  if (upperLine.size() > MaxIndexEntryLength) faults.push_back("Entry over 70 characters in length!");
  if (!Contains(upperLine, ",")) faults.push_back("Missing comma after FLS declaration!");
  if (!Contains(upperLine, ";")) faults.push_back("Missing semicolon after telephone number!");
  static const char* speeds[] = {";300", ";1200", ";2400", ";9600", ";19200"};
  bool speedFound = false;
  for (const char* speed : speeds) speedFound = speedFound || Contains(upperLine, speed);
  if (!speedFound) faults.push_back("No baud rate for this entry!");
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
