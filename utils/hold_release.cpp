// Unsend ("-") and resend ("+"): a node's waiting message file (.FLS) becomes
// its held file (.HLO) and back, and the flow file follows. When the other
// file exists already, the mail is appended to it after an "[END]" line, so
// that no message is lost either way.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/node_address.h"
#include "core/node_files.h"
#include "core/node_lock_guard.h"
#include "core/outbound_files.h"
#include "core/text.h"
#include "platform/dos_path.h"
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

// The nodes are moved in batches of this many, each under one hold of the
// node lock, so that the files of a batch are flushed to disk together.
constexpr std::size_t BatchSize = 64;

// Moves the mail of one batch of nodes and shows what was done, node by node.
void MoveBatch(UtilityRun& run, const MailMove& move, const std::vector<std::string>& bases) {
  std::vector<FlowMove> moves;
  std::vector<std::string> movedBases;
  {
    // Mail moved by another program since the search is passed over.
    NodeLockGuard lock(run.host);
    for (const std::string& base : bases) {
      const NodeFiles files = run.FilesOf(base);
      if (!run.host.fs.FileExists(files.Path(move.from))) continue;
      // The move itself finds out whether the other file is there.
      moves.push_back(MailFlowMove(run.host, files, files.Path(move.from), move.to,
                                   files.Name(move.from), /*toExists=*/false));
      movedBases.push_back(base);
    }
    MoveAllWithFlowEntries(run.host, moves);
  }
  if (run.quiet) return;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const NodeFiles files = run.FilesOf(movedBases[i]);
    const std::string from = files.Name(move.from);
    const std::string to = files.Name(move.to);
    if (move.hold) {
      run.Line("Located  : " + movedBases[i]);
      run.Line("Unsending: " + from + " -> " + to);
    } else {
      run.Line("Resending: " + from + " -> " + to);
    }
    const std::optional<FlowRewrite>& rewrite = moves[i].result;
    const std::string flowFile = files.Name(NodeFile::Flow);
    if (rewrite == FlowRewrite::FlowFileMissing) run.Line("Unable to open FLO file: " + flowFile);
    if (rewrite == FlowRewrite::NotWritten) run.Line("Unable to write FLO file: " + flowFile);
  }
}

// Whether a line of the flow text names the file (in any directory).
bool ListsFileNamed(const std::string& flow, const std::string& name) {
  const std::string wanted = UpperCase(name);
  std::size_t start = 0;
  while (start < flow.size()) {
    std::size_t end = flow.find('\n', start);
    if (end == std::string::npos) end = flow.size();
    std::string line = UpperCase(std::string_view(flow).substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= wanted.size() && line.ends_with(wanted)) {
      const std::size_t before = line.size() - wanted.size();
      if (before == 0 || IsDosSeparator(line[before - 1]) || line[before - 1] == ':') return true;
    }
    start = end + 1;
  }
  return false;
}

// A run broken off inside a batch, after the files moved and before their
// old lines went, leaves flow files that still list a moved file under its
// old name. ALL finishes those moves first: a node whose file is there only
// under the new name loses the lines of the old one.
void FinishBrokenMoves(UtilityRun& run, const MailMove& move) {
  const std::string pattern = run.FilesOf("*").Path(move.to);
  for (const FoundEntry& entry : run.host.fs.Search(pattern, SearchKind::OrdinaryFiles)) {
    const NodeFiles files = run.FilesOf(UpperCase(entry.name.substr(0, entry.name.find('.'))));
    if (run.host.fs.FileExists(files.Path(move.from))) continue;
    std::string flow;
    if (!run.host.fs.ReadFile(files.Flow(), flow)) continue;
    if (!ListsFileNamed(flow, files.Name(move.from))) continue;
    NodeLockGuard lock(run.host);
    if (run.host.fs.FileExists(files.Path(move.from))) continue;
    DropFlowEntry(run.host, files.Flow(), files.Name(move.from));
  }
}

void MoveMail(UtilityRun& run, const MailMove& move) {
  if (UpperCase(OutboundBaseName(run.Arg(2))) == "ALL") FinishBrokenMoves(run, move);
  const std::vector<std::string> bases = NodesToMove(run, move);
  if (bases.empty()) {
    if (!run.quiet) run.Line("Address \"" + run.Arg(2) + "\" checked.");
    return;
  }
  for (std::size_t first = 0; first < bases.size(); first += BatchSize) {
    const auto begin = bases.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = bases.begin() + static_cast<std::ptrdiff_t>(std::min(bases.size(), first + BatchSize));
    MoveBatch(run, move, std::vector<std::string>(begin, end));
  }
}

}  // namespace

void UnsendMail(UtilityRun& run) { MoveMail(run, {NodeFile::Message, NodeFile::Held, true}); }

void ResendMail(UtilityRun& run) { MoveMail(run, {NodeFile::Held, NodeFile::Message, false}); }

}  // namespace talvo::utils
