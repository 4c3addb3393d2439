#include "compress/control_file.h"

#include "core/node_files.h"
#include "core/text.h"

namespace talvo::compress {

namespace {

constexpr std::size_t NameLength = 15;
constexpr std::size_t PathLength = 128;

// The inbound area as written, upper-cased, once with a final "\" for
// forming paths and once without, to change into; a root keeps its "\".
void SetInboundArea(PackRun& run, std::string area) {
  run.inboundArea = AreaPrefix(area, PathLength);
  std::string directory = run.inboundArea;
  directory.pop_back();
  if (directory.empty() || (directory.size() == 2 && directory[1] == ':'))
    directory = run.inboundArea;
  run.inboundDirectory = directory;
}

}  // namespace

bool ReadControlHeader(PackRun& run, TextReader& control) {
  std::string line;
  while (control.ReadLine(line, PathLength)) {
    const std::string upper = UpperCase(line);
    if (StartsWith(upper, "INBOUND ")) {
      // Nothing after the keyword names no area (not the drive's root).
      if (upper.find_first_not_of(" \t", 8) == std::string::npos) return false;
      SetInboundArea(run, upper.substr(8));
      return true;
    }
    if (TakeMethodLine(line, run.methods) == MethodLine::Refused)
      run.Line("Method line not usable: " + line);
  }
  return false;
}

std::optional<NodeLine> ParseNodeLine(std::string_view line) {
  if (line.empty() || line[0] == ';' || line[0] == '!') return std::nullopt;
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string upper = UpperCase(line);
  NodeLine node;
  node.NodeName = Cut(std::string_view(upper).substr(0, blank), NameLength);
  if (blank + 1 < upper.size()) node.Letter = upper[blank + 1];
  return node;
}

}  // namespace talvo::compress
