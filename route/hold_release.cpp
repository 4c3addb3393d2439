// MARKHOLD and MARKSEND: a node's waiting message file N.FLS becomes its held
// file N.HLO, and back, and its flow file names the new file last. When the
// other file is there already, the mail is appended to it after an "[END]"
// line, so that neither the held nor the newer mail is lost.
//
// One search lists the files to move and one the files already there, so
// that a run over thousands of nodes tests no name twice.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/node_files.h"
#include "core/node_lock_guard.h"
#include "core/outbound_files.h"
#include "core/text.h"
#include "route/mail_routing.h"

namespace talvo::route {

namespace {

struct MailMove {
  std::string_view title;  // "MarkHold: "
  NodeFile from;           // the message file to hold, the held file to release
  NodeFile to;
  // Holding names the files with their area, releasing by their bare names:
  // on the screen and where the old line is looked for in the flow file.
  bool namesWithArea;
};

constexpr MailMove Hold{"MarkHold: ", NodeFile::Message, NodeFile::Held, true};
constexpr MailMove Release{"MarkSend: ", NodeFile::Held, NodeFile::Message, false};

// The node part of a MARKHOLD or MARKSEND argument: cut before its first ".",
// without trailing blanks (no part of a DOS name); ALL stands for every node.
std::string NodePattern(std::string_view argument) {
  const std::string name = TrimRight(UpperCase(argument.substr(0, argument.find('.'))));
  return name == "ALL" ? "*" : name;
}

std::string BaseOf(std::string_view fileName) {
  return UpperCase(fileName.substr(0, fileName.find('.')));
}

// The bases of the files that match the pattern.
std::set<std::string> BasesFound(Host& host, const std::string& pattern) {
  std::set<std::string> bases;
  for (const FoundEntry& entry : host.fs.Search(pattern, SearchKind::AnyNames))
    bases.insert(BaseOf(entry.name));
  return bases;
}

// The names a node's files are shown with: with the area for holding,
// bare for releasing.
NodeFiles ShownFiles(const MailMove& move, const NodeFiles& files) {
  return {move.namesWithArea ? files.area : std::string(), files.base};
}

// The line shown for a node's move, and what went wrong with its flow file.
void ShowMove(RoutingRun& run, const MailMove& move, const NodeFiles& files,
              const std::optional<FlowRewrite>& rewrite) {
  const NodeFiles shown = ShownFiles(move, files);
  run.screen.Line("        : " + shown.Path(move.from) + " -> " + shown.Path(move.to));
  if (rewrite == FlowRewrite::FlowFileMissing)
    run.screen.Line("Unable to open FLO file: " + shown.Flow());
}

void MoveNodeMail(RoutingRun& run, const MailMove& move, const std::string& base,
                  const std::string& fromFile, bool toExists) {
  const NodeFiles files{run.config.FlashArea, base};
  const std::string oldName = ShownFiles(move, files).Path(move.from);
  std::optional<FlowRewrite> rewrite;
  {
    // Mail another program moved since the search is passed over.
    NodeLockGuard lock(run.host);
    // A message file that could not be moved keeps its flow line.
    if (run.host.fs.FileExists(files.area + fromFile))
      rewrite = MoveMailWithFlowEntry(run.host, files, files.area + fromFile, move.to, oldName,
                                      toExists);
  }
  ShowMove(run, move, files, rewrite);
}

void MoveMail(RoutingRun& run, const MailMove& move, std::string_view argument) {
  const std::string& area = run.config.FlashArea;
  const std::string name = NodePattern(argument);
  const NodeFiles matching{area, name};
  const std::string pattern = matching.Path(move.from);
  const std::string title = std::string(move.title) + pattern;
  if (move.namesWithArea)
    run.screen.FreshLine(title);
  else
    run.screen.Line(title);
  // The moves a killed run left half done are finished first.
  const auto oldName = [&move](const NodeFiles& files) {
    return ShownFiles(move, files).Path(move.from);
  };
  FinishBrokenMailMoves(run.host, matching, move.from, move.to, oldName);
  const std::set<std::string> there = BasesFound(run.host, matching.Path(move.to));
  struct Found {
    std::string base;
    std::string name;
  };
  std::vector<Found> found;
  for (const FoundEntry& entry : run.host.fs.Search(pattern, SearchKind::AnyNames)) {
    std::string base = BaseOf(entry.name);
    if (entry.isDirectory || base.empty()) continue;
    found.push_back({std::move(base), entry.name});
  }
  MoveNodeMailInBatches(
      run.host, found.size(),
      [&](std::size_t i) {
        const NodeFiles files{area, found[i].base};
        return NodeMailMove{files, area + found[i].name, move.to, oldName(files),
                            there.count(found[i].base) != 0, false, std::nullopt};
      },
      [&](const std::vector<NodeMailMove>& batch) {
        for (const NodeMailMove& mail : batch) ShowMove(run, move, mail.files, mail.result);
      });
}

}  // namespace

void MarkHold(RoutingRun& run, std::string_view argument) { MoveMail(run, Hold, argument); }

void MarkSend(RoutingRun& run, std::string_view argument) { MoveMail(run, Release, argument); }

void HoldNodeMail(RoutingRun& run, std::string_view base) {
  const NodeFiles files{run.config.FlashArea, std::string(base)};
  run.screen.FreshLine(std::string(Hold.title) + files.Message());
  MoveNodeMail(run, Hold, files.base, files.Name(NodeFile::Message),
               run.host.fs.FileExists(files.Held()));
}

}  // namespace talvo::route
