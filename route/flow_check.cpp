// The tidying of every flow file at the end of a run: empty lines and repeats
// of a line go, the rest keeps its order. Flow files of any length keep every
// line. A flow file that is tidy already is left alone, so that a run over
// thousands of nodes writes only the files it changes.

#include <cstddef>
#include <string>
#include <vector>

#include "core/fatal.h"
#include "core/node_files.h"
#include "core/node_lock_guard.h"
#include "core/outbound_files.h"
#include "core/text.h"
#include "route/mail_routing.h"

namespace talvo::route {

void CheckFlowFiles(RoutingRun& run) {
  const std::string& area = run.config.FlashArea;
  const std::string everyFlowFile = NodeFiles{area, "*"}.Flow();
  const std::vector<FoundEntry> found = run.host.fs.Search(everyFlowFile, SearchKind::AnyNames);
  std::string bytes;
  // A batch of flow files under one hold of the node lock.
  for (std::size_t first = 0; first < found.size(); first += NodeBatchSize) {
    NodeLockGuard lock(run.host);
    const FileBatch together(run.host.fs);
    for (std::size_t i = first; i < found.size() && i < first + NodeBatchSize; ++i) {
      const FoundEntry& entry = found[i];
      if (entry.isDirectory) continue;
      const std::string path = area + entry.name;
      run.screen.ShowAndReturn("Checking: " + area + UpperCase(entry.name));
      if (!run.host.fs.ReadFile(path, bytes)) continue;
      if (IsTidyFlowText(bytes)) continue;
      const FlowTidyResult tidied = TidyFlowFile(run.host, path);
      // A flow file that cannot be written again stays as it was.
      if (tidied.Opened && !tidied.Written) FatalError(run.host, "Cannot Open: " + path);
    }
  }
}

}  // namespace talvo::route
