#include "extended/found_messages.h"

#include "core/text.h"

namespace talvo::extended {

std::vector<std::string> FindInboundMessages(ExtendedRun& run) {
  const std::string& inbound = run.config().InboundArea;
  std::vector<std::string> names;
  // A link in the inbound area may lead to any file: it is passed over.
  for (const FoundEntry& entry : run.host.fs.Search(inbound + "*.FLS", SearchKind::AnyAttributes))
    if (!entry.isLink) names.push_back(Cut(inbound + entry.name, 128));
  return names;
}

std::vector<std::string> NextFoundMessageTable(ExtendedRun& run,
                                               const std::vector<std::string>& messages,
                                               std::size_t& next) {
  std::vector<std::string> table;
  while (next < messages.size() && table.size() < FoundMessageTableSize) {
    run.Line("Found: " + messages[next]);
    table.push_back(messages[next++]);
  }
  return table;
}

}  // namespace talvo::extended
