#include "core/flow_line.h"

#include <string>

#include "core/node_lock_guard.h"
#include "core/outbound_files.h"

namespace talvo {

std::unique_ptr<FileReplacement> ContinueFlowFile(Host& host, std::string_view flowFile) {
  std::unique_ptr<TextReader> old;
  if (host.fs.FileExists(flowFile)) {
    // A flow file that is there but cannot be read must not be made anew:
    // the files it lists would no longer be sent.
    old = host.fs.OpenText(flowFile);
    if (!old) return nullptr;
  }
  auto flow = host.fs.Replace(flowFile);
  if (!flow) return nullptr;
  if (old) {
    std::string line;
    while (old->ReadLine(line, FlowLineLength)) flow->WriteLine(line);
  }
  return flow;
}

bool AddFlowLine(Host& host, std::string_view flowFile, std::string_view path) {
  NodeLockGuard lock(host);
  auto flow = ContinueFlowFile(host, flowFile);
  if (!flow) return false;
  flow->WriteLine(path);
  return flow->Commit();
}

}  // namespace talvo
