#include "core/flow_line.h"

#include <string>

#include "core/outbound_files.h"

namespace talvo {

bool AddFlowLine(Host& host, std::string_view flowFile, std::string_view path) {
  std::unique_ptr<TextReader> old;
  if (host.fs.FileExists(flowFile)) {
    // A flow file that is there but cannot be read must not be made anew:
    // the files it lists would no longer be sent.
    old = host.fs.OpenText(flowFile);
    if (!old) return false;
  }
  auto flow = host.fs.Replace(flowFile);
  if (!flow) return false;
  if (old) {
    std::string line;
    while (old->ReadLine(line, FlowLineLength)) flow->WriteLine(line);
    old.reset();
  }
  flow->WriteLine(path);
  return flow->Commit();
}

}  // namespace talvo
