// One conference block: the conference message is read, given this node's tag
// line, copied to the members, and stripped of its tags at END CONFERENCE.
// The local copy is rewritten through a replacement, so that a failure leaves
// it as it was.

#include <optional>

#include "conference/conference_utility.h"
#include "core/fatal.h"
#include "core/flash_message.h"
#include "core/line_copy.h"
#include "core/node_lock_guard.h"
#include "core/text.h"

namespace talvo::conference {

namespace {

std::optional<ConferenceMessage> ReadConferenceMessage(Host& host, const std::string& path) {
  // A link in the inbound area may lead to any file, and a named pipe or a
  // device would never end: only a plain file is a conference message.
  if (host.fs.IsSymbolicLink(path) || !host.fs.FileExists(path)) return std::nullopt;
  auto file = host.fs.OpenText(path);
  if (!file) return std::nullopt;
  ConferenceMessage message;
  message.path = path;
  CopyLines(*file, nullptr, [&message](std::string_view line) {
    if (IsTagLine(line)) message.routed.Add(UpperCase(line.substr(ConferenceMark.size())));
    return true;
  });
  return message;
}

// The message file rewritten: with every line and a tag line added, or
// without its tag lines. A message another program has taken away meanwhile
// (routed on) is not made again.
bool RewriteMessageFile(Host& host, const ConferenceMessage& message, std::string_view addedLine,
                        bool withTags) {
  NodeLockGuard lock(host);
  if (!host.fs.FileExists(message.path)) return true;
  auto in = host.fs.OpenText(message.path);
  if (!in) return false;
  auto out = host.fs.Replace(message.path);
  if (!out) return false;
  const LineFilter filter = [withTags](std::string_view line) { return withTags || !IsTagLine(line); };
  if (!CopyLines(*in, out.get(), filter)) return false;
  in.reset();
  if (!addedLine.empty()) out->WriteLine(addedLine);
  return out->Commit();
}

// Every member that receives a copy sees that this node has handled it. The
// copies carry the tag even when the local file cannot take it.
void AddOwnTag(ConferenceRun& run, ConferenceMessage& message) {
  const std::string tag = std::string(ConferenceMark) + run.ownTag;
  if (RewriteMessageFile(run.host, message, tag, true)) return;
  message.pendingTag = tag;
  run.Report("Unable to write: " + message.path);
}

void StripTags(ConferenceRun& run, const ConferenceMessage& message) {
  if (!RewriteMessageFile(run.host, message, {}, false))
    run.Report("Unable to remove the tags from: " + message.path);
}

// A block still open where the next one begins or the file ends: the members
// read so far have been served, and nothing more is taken for this message.
[[noreturn]] void EndUnclosedBlock(ConferenceRun& run, const std::string& path) {
  FatalError(run.host, "Missing END CONFERENCE line for: " + path);
}

bool EndsBlock(std::string_view line) { return StartsWith(line, "END CONFERENCE"); }
bool BeginsBlock(std::string_view line) { return StartsWith(line, "BEGIN CONFERENCE "); }

}  // namespace

bool CopyConferenceMessage(Host& host, const ConferenceMessage& message, FileWriter& out) {
  auto in = host.fs.OpenText(message.path);
  if (!in || !CopyLines(*in, &out)) return false;
  if (!message.pendingTag.empty()) out.WriteLine(message.pendingTag);
  return !out.Failed();
}

bool IsTagLine(std::string_view line) {
  return StartsWith(UpperCase(line.substr(0, ConferenceMark.size())), ConferenceMark);
}

void RunConferenceBlock(ConferenceRun& run, ControlLines& control, std::string_view beginLine) {
  Console& console = run.host.console;
  // Trailing blanks are no part of a DOS file name.
  const std::string path =
      run.config.InboundArea + TrimRight(beginLine.substr(std::string_view("BEGIN CONFERENCE ").size()));
  console.Write("Checking conference mail: " + path);
  std::optional<ConferenceMessage> message = ReadConferenceMessage(run.host, path);
  std::string line;
  if (!message) {
    console.Write("\r");
    console.ClearToEndOfLine();
    while (control.Next(line)) {
      if (EndsBlock(line)) return;
      if (BeginsBlock(line)) break;
    }
    EndUnclosedBlock(run, path);
  }

  console.WriteLine();
  if (!message->routed.Contains(run.ownTag)) AddOwnTag(run, *message);
  while (control.Next(line)) {
    if (StartsWith(line, "ROUTE ")) {
      RouteToMember(run, *message, line);
    } else if (EndsBlock(line)) {
      StripTags(run, *message);
      return;
    } else if (BeginsBlock(line)) {
      break;
    }
  }
  EndUnclosedBlock(run, path);
}

}  // namespace talvo::conference
