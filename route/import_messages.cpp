// IMPORT: the foreign message files of the inbound area that match the
// argument are added, each after a line "[END]", to the node's own inbound
// message file. They stay where they are.

#include <string>

#include "core/fatal.h"
#include "core/node_files.h"
#include "core/node_lock_guard.h"
#include "core/text.h"
#include "route/mail_routing.h"
#include "route/message_copy.h"

namespace talvo::route {

void ImportMessages(RoutingRun& run, std::string_view argument) {
  const ShortConfig& config = run.config;
  // Trailing blanks are no part of a DOS file name.
  const std::string name = TrimRight(argument.substr(0, argument.find('.')));
  const std::string ownFile = config.InboundArea + config.OwnMessageName;
  const std::string pattern = NodeFiles{config.InboundArea, name}.Message();
  for (const FoundEntry& entry : run.host.fs.Search(pattern, SearchKind::OrdinaryFiles)) {
    if (UpperCase(entry.name) == config.OwnMessageName) continue;
    // A link in the inbound area may lead anywhere, the node's own files too.
    if (entry.isLink) continue;
    const std::string path = config.InboundArea + entry.name;
    if (run.host.fs.SameFile(path, ownFile)) continue;
    run.screen.Line("Import  : " + path);
    // A file gone since the search is passed over.
    NodeLockGuard lock(run.host);
    auto message = run.host.fs.OpenText(path);
    if (!message) continue;
    const MessageCopy copied = CopyIntoMessageFile(run.host, ownFile, *message);
    if (copied == MessageCopy::NotCreated) FatalError(run.host, "Unable to Create: " + ownFile);
    EndOnWriteFailure(run.host, copied, ownFile);
  }
}

}  // namespace talvo::route
