#pragma once
// TALVOCON, the conference utility. For each conference of the control file
// TALVOCON.CFG (or TALVOCON.CTL) it copies the conference message of the
// inbound area to every member node that has not handled it yet, as the
// message's "[CON]" tag lines tell, and then removes the tags from the local
// copy.

#include <string>
#include <string_view>
#include <vector>

#include "conference/routed_table.h"
#include "core/short_config.h"
#include "platform/host.h"

namespace talvo::conference {

// What the conferences of one run work with.
struct ConferenceRun {
  Host& host;
  ShortConfig config;
  std::string ownTag;   // net followed by node: this node's identity in tag lines
  bool failed = false;  // a file could not be written: exit code 1 at the end

  void Line(std::string_view text = {}) const { host.console.WriteLine(text); }
  // A failure that the run goes on after.
  void Report(std::string_view text) {
    Line(text);
    failed = true;
  }
};

// The control file's lines that count: not empty, not a comment (";" or "!"),
// upper-cased.
class ControlLines {
 public:
  explicit ControlLines(TextReader& file) : file_(file) {}
  bool Next(std::string& line);

 private:
  TextReader& file_;
};

// A conference message of the inbound area. Its lines stay in the file and
// are read again for each copy, so that a message of any size takes bounded
// memory.
struct ConferenceMessage {
  std::string path;
  RoutedTable routed;  // the identities of its tag lines as it arrived
  // The own tag line, when the file could not take it: the copies carry it.
  std::string pendingTag;
};

// Writes the message's lines whole to out, with the pending tag line after
// them; false when the message cannot be read or a write failed.
bool CopyConferenceMessage(Host& host, const ConferenceMessage& message, FileWriter& out);

// A conference block, from the line after "BEGIN CONFERENCE " to its
// "END CONFERENCE" line.
void RunConferenceBlock(ConferenceRun& run, ControlLines& control, std::string_view beginLine);

// A "ROUTE " line of a block: one member node.
void RouteToMember(ConferenceRun& run, const ConferenceMessage& message, std::string_view line);

// True for a tag line, "[CON]" in any case followed by an identity.
bool IsTagLine(std::string_view line);

}  // namespace talvo::conference
