// ROUTE, HOLD and COPY: a message that arrived in the inbound area for another
// node is added to that node's outbound message file and listed in its flow
// file. ROUTE and HOLD then delete the inbound file, COPY keeps it; HOLD (or
// " HOLD" anywhere in the line) holds the node's mail afterwards.
//
// The inbound file is deleted only once its copy and the flow line are in
// place: a failure on the way ends the program with the message still there.

#include <string>

#include "core/fatal.h"
#include "core/flow_line.h"
#include "core/node_files.h"
#include "core/node_lock_guard.h"
#include "core/text.h"
#include "platform/exit.h"
#include "route/mail_routing.h"
#include "route/message_copy.h"
#include "route/node_name.h"

namespace talvo::route {

namespace {

struct RouteNames {
  std::string source;  // inbound file name
  std::string target;  // outbound file name of the node the mail goes to
};

// The first word names the inbound file; the word after "TO ", when there is
// one, the node (otherwise the node is the inbound file's own).
RouteNames NamesOf(std::string_view line) {
  RouteNames names;
  names.source = NormaliseNodeName(WordFrom(line, line.find(' ') + 1));
  const std::size_t to = line.find("TO ");
  names.target = to == std::string_view::npos ? names.source
                                              : NormaliseNodeName(WordFrom(line, to + 3));
  return names;
}

[[noreturn]] void EndUnableToCreate(Host& host, std::string_view target) {
  host.console.WriteLine();
  host.console.WriteLine("Unable to create: " + std::string(target));
  EndProgram(1);
}

}  // namespace

void RouteMessage(RoutingRun& run, std::string_view line) {
  const bool keepSource = StartsWith(line, "COPY ");
  const bool hold = StartsWith(line, "HOLD ") || Contains(line, " HOLD");
  const RouteNames names = NamesOf(line);
  if (!NamesNode(names.source) || !NamesNode(names.target)) {
    run.screen.Line("Error   : Invalid node name in: " + std::string(line));
    return;
  }

  const std::string source = run.config.InboundArea + names.source;
  const std::string target = run.config.FlashArea + names.target;
  run.screen.Show("Source  : " + source);
  // A link in the inbound area may lead anywhere, the node's own files too;
  // a named pipe or a device would never end; and a message that is its own
  // target would be deleted after the copy.
  FileSystem& fs = run.host.fs;
  if (fs.IsSymbolicLink(source) || !fs.FileExists(source)) return;
  if (fs.SameFile(source, target)) {
    run.screen.Line("Error   : Source and target are one file: " + source);
    return;
  }
  // Copy, flow line, removal of the inbound file and the hold are one step.
  NodeLockGuard lock(run.host);
  auto message = fs.OpenText(source);
  if (!message) return;

  const MessageCopy copied = CopyIntoMessageFile(run.host, target, *message);
  message.reset();
  if (copied == MessageCopy::NotCreated) EndUnableToCreate(run.host, target);
  EndOnWriteFailure(run.host, copied, target);

  const std::string base = NodeBase(names.target);
  const std::string flowFile = NodeFiles{run.config.FlashArea, base}.Flow();
  if (!AddFlowLine(run.host, flowFile, target)) FatalError(run.host, "Unable to Create: " + flowFile);

  if (!keepSource) run.host.fs.Delete(source);
  if (hold)
    HoldNodeMail(run, base);
  else
    run.screen.Finish(" - " + target);
}

}  // namespace talvo::route
