// Unsend ("-") and resend ("+"): a node's waiting message file (.FLS) becomes
// its held file (.HLO) and back, and the flow file follows. When the other
// file exists already, the mail is appended to it after an "[END]" line, so
// that no message is lost either way.

#include <cstddef>
#include <string>
#include <vector>

#include "core/node_address.h"
#include "core/node_files.h"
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
    for (const FoundEntry& entry : run.host.fs.Search(pattern, SearchKind::OrdinaryFileNames))
      bases.push_back(UpperCase(entry.name.substr(0, entry.name.find('.'))));
  } else if (IsValidBaseName(cleaned) &&
             run.host.fs.FileExists(run.FilesOf(cleaned).Path(move.from))) {
    bases.push_back(cleaned);
  }
  return bases;
}

// Shows what was done for one batch, node by node.
void ShowBatch(UtilityRun& run, const MailMove& move, const std::vector<NodeMailMove>& batch) {
  if (run.quiet) return;
  for (const NodeMailMove& mail : batch) {
    if (!mail.found) continue;
    const std::string from = mail.files.Name(move.from);
    const std::string to = mail.files.Name(move.to);
    if (move.hold) {
      run.Line("Located  : " + mail.files.base);
      run.Line("Unsending: " + from + " -> " + to);
    } else {
      run.Line("Resending: " + from + " -> " + to);
    }
    const std::string flowFile = mail.files.Name(NodeFile::Flow);
    if (mail.result == FlowRewrite::FlowFileMissing)
      run.Line("Unable to open FLO file: " + flowFile);
    if (mail.result == FlowRewrite::NotWritten) run.Line("Unable to write FLO file: " + flowFile);
  }
}

void MoveMail(UtilityRun& run, const MailMove& move) {
  // A run of ALL first finishes the moves a killed run left half done.
  if (UpperCase(OutboundBaseName(run.Arg(2))) == "ALL")
    FinishBrokenMailMoves(run.host, run.FilesOf("*"), move.from, move.to,
                          [&move](const NodeFiles& files) { return files.Name(move.from); });
  const std::vector<std::string> bases = NodesToMove(run, move);
  if (bases.empty()) {
    if (!run.quiet) run.Line("Address \"" + run.Arg(2) + "\" checked.");
    return;
  }
  MoveNodeMailInBatches(
      run.host, bases.size(),
      [&](std::size_t i) {
        const NodeFiles files = run.FilesOf(bases[i]);
        // The move itself finds out whether the other file is there.
        return NodeMailMove{files, files.Path(move.from), move.to, files.Name(move.from),
                            /*toExists=*/false, false, std::nullopt};
      },
      [&](const std::vector<NodeMailMove>& batch) { ShowBatch(run, move, batch); });
}

}  // namespace

void UnsendMail(UtilityRun& run) { MoveMail(run, {NodeFile::Message, NodeFile::Held, true}); }

void ResendMail(UtilityRun& run) { MoveMail(run, {NodeFile::Held, NodeFile::Message, false}); }

}  // namespace talvo::utils
