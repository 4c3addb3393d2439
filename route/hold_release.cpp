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

#include "core/outbound_files.h"
#include "core/text.h"
#include "route/mail_routing.h"

namespace talvo::route {

namespace {

struct MailMove {
  std::string_view title;  // "MarkHold: "
  std::string_view from;   // ".FLS" to hold, ".HLO" to release
  std::string_view to;
  // Holding names the files with their area, releasing by their bare names:
  // on the screen and where the old line is looked for in the flow file.
  bool namesWithArea;
};

constexpr MailMove Hold{"MarkHold: ", ".FLS", ".HLO", true};
constexpr MailMove Release{"MarkSend: ", ".HLO", ".FLS", false};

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
  for (const FoundEntry& entry : host.fs.Search(pattern, SearchKind::AnyAttributes))
    bases.insert(BaseOf(entry.name));
  return bases;
}

// Renames the message file, or appends it to the file already there. The copy
// is complete before the old file goes: a failure in between leaves the mail
// twice, never lost. False when nothing was moved.
bool MoveMessageFile(Host& host, const std::string& from, const std::string& to, bool toExists) {
  if (!toExists && host.fs.Rename(from, to)) return true;
  if (!host.fs.FileExists(to)) return false;
  return AppendOutboundMessageFile(host, to, from) == OutboundAppend::Done && host.fs.Delete(from);
}

void MoveNodeMail(RoutingRun& run, const MailMove& move, const std::string& base,
                  const std::string& fromFile, bool toExists) {
  const std::string& area = run.config.FlashArea;
  const std::string shownArea = move.namesWithArea ? area : std::string();
  const std::string oldName = shownArea + base + std::string(move.from);
  const std::string newFile = area + base + std::string(move.to);
  run.screen.Line("        : " + oldName + " -> " + shownArea + base + std::string(move.to));
  // A message file that could not be moved keeps its flow line.
  const std::optional<FlowRewrite> rewrite =
      MoveWithFlowEntry(run.host, area + base + ".FLO", oldName, newFile, [&] {
        return MoveMessageFile(run.host, area + fromFile, newFile, toExists);
      });
  if (rewrite == FlowRewrite::FlowFileMissing)
    run.screen.Line("Unable to open FLO file: " + shownArea + base + ".FLO");
}

void MoveMail(RoutingRun& run, const MailMove& move, std::string_view argument) {
  const std::string& area = run.config.FlashArea;
  const std::string name = NodePattern(argument);
  const std::string pattern = area + name + std::string(move.from);
  const std::string title = std::string(move.title) + pattern;
  if (move.namesWithArea)
    run.screen.FreshLine(title);
  else
    run.screen.Line(title);
  const std::set<std::string> there = BasesFound(run.host, area + name + std::string(move.to));
  for (const FoundEntry& entry : run.host.fs.Search(pattern, SearchKind::AnyAttributes)) {
    const std::string base = BaseOf(entry.name);
    if (entry.isDirectory || base.empty()) continue;
    MoveNodeMail(run, move, base, entry.name, there.count(base) != 0);
  }
}

}  // namespace

void MarkHold(RoutingRun& run, std::string_view argument) { MoveMail(run, Hold, argument); }

void MarkSend(RoutingRun& run, std::string_view argument) { MoveMail(run, Release, argument); }

void HoldNodeMail(RoutingRun& run, std::string_view base) {
  const std::string& area = run.config.FlashArea;
  const std::string name(base);
  run.screen.FreshLine(std::string(Hold.title) + area + name + ".FLS");
  MoveNodeMail(run, Hold, name, name + ".FLS", run.host.fs.FileExists(area + name + ".HLO"));
}

}  // namespace talvo::route
