// Unsend ("-") and resend ("+"): a node's waiting message file (.FLS) becomes
// its held file (.HLO) and back, and the flow file follows. When the other
// file exists already, the mail is appended to it after an "[END]" line, so
// that no message is lost either way.

#include <optional>
#include <vector>

#include "core/node_address.h"
#include "core/node_files.h"
#include "core/node_lock_guard.h"
#include "core/outbound_files.h"
#include "core/text.h"
#include "utils/talvou_commands.h"

namespace talvo::utils {

namespace {

struct MailMove {
  NodeFile from;  // the message file to hold, the held file to release
  NodeFile to;
  bool hold;
};

// The base names of the nodes whose mail is to move: every node for ALL,
// otherwise the one the address names, when its file is there.
std::vector<std::string> NodesToMove(const UtilityRun& run, const MailMove& move) {
  const std::string cleaned = UpperCase(OutboundBaseName(run.Arg(2)));
  std::vector<std::string> bases;
  if (cleaned == "ALL") {
    const std::string pattern = run.FilesOf("*").Path(move.from);
    for (const FoundEntry& entry : run.host.fs.Search(pattern, SearchKind::OrdinaryFiles))
      bases.push_back(UpperCase(entry.name.substr(0, entry.name.find('.'))));
  } else if (IsValidBaseName(cleaned) &&
             run.host.fs.FileExists(run.FilesOf(cleaned).Path(move.from))) {
    bases.push_back(cleaned);
  }
  return bases;
}

void MoveMail(UtilityRun& run, const MailMove& move) {
  const std::vector<std::string> bases = NodesToMove(run, move);
  if (bases.empty()) {
    if (!run.quiet) run.Line("Address \"" + run.Arg(2) + "\" checked.");
    return;
  }
  for (const std::string& base : bases) {
    const NodeFiles files = run.FilesOf(base);
    const std::string from = files.Name(move.from);
    const std::string to = files.Name(move.to);
    // One node at a time under the node lock; mail moved by another program
    // since the search is passed over.
    NodeLockGuard lock(run.host);
    if (!run.host.fs.FileExists(files.Path(move.from))) continue;
    if (!run.quiet) {
      if (move.hold) {
        run.Line("Located  : " + base);
        run.Line("Unsending: " + from + " -> " + to);
      } else {
        run.Line("Resending: " + from + " -> " + to);
      }
    }
    // The move itself finds out whether the other file is there.
    const std::optional<FlowRewrite> rewrite = MoveMailWithFlowEntry(
        run.host, files, files.Path(move.from), move.to, from, /*toExists=*/false);
    if (!rewrite || run.quiet) continue;
    const std::string flowFile = files.Name(NodeFile::Flow);
    if (rewrite == FlowRewrite::FlowFileMissing) run.Line("Unable to open FLO file: " + flowFile);
    if (rewrite == FlowRewrite::NotWritten) run.Line("Unable to write FLO file: " + flowFile);
  }
}

}  // namespace

void UnsendMail(UtilityRun& run) { MoveMail(run, {NodeFile::Message, NodeFile::Held, true}); }

void ResendMail(UtilityRun& run) { MoveMail(run, {NodeFile::Held, NodeFile::Message, false}); }

}  // namespace talvo::utils
