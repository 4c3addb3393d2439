// Unsend ("-") and resend ("+"): a node's waiting message file (.FLS) becomes
// its held file (.HLO) and back, and the flow file follows. When the other
// file exists already, the mail is appended to it after an "[END]" line, so
// that no message is lost either way.

#include <optional>
#include <vector>

#include "core/node_address.h"
#include "core/outbound_files.h"
#include "core/text.h"
#include "utils/talvou_commands.h"

namespace talvo::utils {

namespace {

struct MailMove {
  std::string_view fromExtension;  // ".FLS" to hold, ".HLO" to release
  std::string_view toExtension;
  bool hold;
};

// The base names of the nodes whose mail is to move: every node for ALL,
// otherwise the one the address names, when its file is there.
std::vector<std::string> NodesToMove(const UtilityRun& run, const MailMove& move) {
  const std::string cleaned = UpperCase(OutboundBaseName(run.Arg(2)));
  std::vector<std::string> bases;
  if (cleaned == "ALL") {
    const std::string pattern = "*" + std::string(move.fromExtension);
    for (const FoundEntry& entry : run.host.fs.Search(pattern, SearchKind::OrdinaryFiles))
      bases.push_back(UpperCase(entry.name.substr(0, entry.name.find('.'))));
  } else if (IsValidBaseName(cleaned) &&
             run.host.fs.FileExists(cleaned + std::string(move.fromExtension))) {
    bases.push_back(cleaned);
  }
  return bases;
}

// Renames the message file, or appends it to the file already there. False
// when nothing was changed.
bool MoveMessageFile(const UtilityRun& run, const std::string& from, const std::string& to) {
  FileSystem& fs = run.host.fs;
  if (!fs.FileExists(to)) return fs.Rename(from, to);
  // The copy is complete before the old file goes: a failure in between
  // leaves the mail twice, never lost.
  return AppendOutboundMessageFile(run.host, to, from) == OutboundAppend::Done && fs.Delete(from);
}

void MoveMail(UtilityRun& run, const MailMove& move) {
  const std::vector<std::string> bases = NodesToMove(run, move);
  if (bases.empty()) {
    if (!run.quiet) run.Line("Address \"" + run.Arg(2) + "\" checked.");
    return;
  }
  for (const std::string& base : bases) {
    const std::string from = base + std::string(move.fromExtension);
    const std::string to = base + std::string(move.toExtension);
    if (!run.quiet) {
      if (move.hold) {
        run.Line("Located  : " + base);
        run.Line("Unsending: " + from + " -> " + to);
      } else {
        run.Line("Resending: " + from + " -> " + to);
      }
    }
    const std::string flowFile = base + ".FLO";
    const std::optional<FlowRewrite> rewrite =
        MoveWithFlowEntry(run.host, flowFile, from, run.config.FlashArea + to,
                          [&] { return MoveMessageFile(run, from, to); });
    if (!rewrite || run.quiet) continue;
    if (rewrite == FlowRewrite::FlowFileMissing) run.Line("Unable to open FLO file: " + flowFile);
    if (rewrite == FlowRewrite::NotWritten) run.Line("Unable to write FLO file: " + flowFile);
  }
}

}  // namespace

void UnsendMail(UtilityRun& run) { MoveMail(run, {".FLS", ".HLO", true}); }

void ResendMail(UtilityRun& run) { MoveMail(run, {".HLO", ".FLS", false}); }

}  // namespace talvo::utils
