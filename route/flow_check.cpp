// The tidying of every flow file at the end of a run: empty lines and repeats
// of a line go, the rest keeps its order. Flow files of any length keep every
// line. A flow file that is tidy already is left alone, so that a run over
// thousands of nodes writes only the files it changes.

#include <string>
#include <unordered_set>

#include "core/fatal.h"
#include "core/node_files.h"
#include "core/node_lock_guard.h"
#include "core/outbound_files.h"
#include "core/text.h"
#include "route/mail_routing.h"

namespace talvo::route {

namespace {

// True when the bytes are exactly what the tidying would write: non-empty,
// distinct lines of at most 255 characters, each ended by CR LF.
bool IsTidyFlowText(std::string_view bytes) {
  std::unordered_set<std::string_view> seen;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) return false;
    const std::string_view line = bytes.substr(0, end);
    if (line.empty() || line.size() > FlowLineLength ||
        line.find_first_of("\r\n\x1a") != std::string_view::npos || !seen.insert(line).second)
      return false;
    bytes.remove_prefix(end + 2);
  }
  return true;
}

}  // namespace

void CheckFlowFiles(RoutingRun& run) {
  const std::string& area = run.config.FlashArea;
  const std::string everyFlowFile = NodeFiles{area, "*"}.Flow();
  for (const FoundEntry& entry : run.host.fs.Search(everyFlowFile, SearchKind::AnyAttributes)) {
    if (entry.isDirectory) continue;
    const std::string path = area + entry.name;
    run.screen.ShowAndReturn("Checking: " + area + UpperCase(entry.name));
    NodeLockGuard lock(run.host);
    std::string bytes;
    if (!run.host.fs.ReadFile(path, bytes)) continue;
    if (IsTidyFlowText(bytes)) continue;
    const FlowTidyResult tidied = TidyFlowFile(run.host, path);
    // A flow file that cannot be written again stays as it was.
    if (tidied.Opened && !tidied.Written) FatalError(run.host, "Cannot Open: " + path);
  }
}

}  // namespace talvo::route
