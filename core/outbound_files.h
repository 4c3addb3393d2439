#pragma once
// The node index lookups and the outbound files of a node: the message file
// (base.FLS, base.HLO while held) and the flow file (base.FLO) that lists the
// files the mailer is to send.
//
// Every rewrite goes through a replacement of the file, so that a crash
// leaves the old file or the new one; flow files of any length keep every line.
// Each operation here holds the node lock while it reads and rewrites; a
// caller that decides on what it finds (mail already waiting?) holds it
// around the whole step (core/node_lock_guard.h).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace talvo {

inline constexpr std::string_view NodeIndexFileName = "KIVRAN.IDX";
// Flow-file lines are paths; they are carried whole up to this length.
constexpr std::size_t FlowLineLength = 255;

// One line of KIVRAN.IDX: "12345.FLS,1-555-0100;2400 Harbour node [R] [S]".
// The markers count anywhere in the line, in either case.
struct NodeIndexEntry {
  std::string Line;             // as read
  bool Programming = false;     // [P] remote programming by mail
  bool Receipts = false;        // [R] mail receipts
  bool Alarm = false;           // [A] special alarm on arrival
  bool Status = false;          // [S] receipt with the activity status
  bool Extended = false;        // [X] extended service
  std::string ExtendedCommand;  // upper case, between the first "{" and the first "}"
};

// Reads the markers and the braced command of an index line.
NodeIndexEntry ParseNodeIndexEntry(std::string_view line);

// The first entry whose text before its first "," equals base + ".FLS",
// exactly and with case. Lines without a comma are passed over; a missing
// index finds nothing.
std::optional<NodeIndexEntry> FindEntryByFileName(Host& host, std::string_view baseName,
                                                  std::string_view indexPath = NodeIndexFileName);

// The first entry that, upper-cased, begins with the key (base + ".FLS" from a
// received message's "--* Back: " line). Its Line is in upper case. An empty
// key finds nothing.
std::optional<NodeIndexEntry> FindEntryByKey(Host& host, std::string_view key,
                                             std::string_view indexPath = NodeIndexFileName);

// Calls onMatch with every index line, upper-cased, that contains the
// upper-cased search text, until onMatch returns false. onOpened runs once the
// index is open, before the first match. An empty text lists nothing. Returns
// false when the index cannot be opened.
bool SearchNodeIndex(Host& host, std::string_view text,
                     const std::function<bool(const std::string& upperLine)>& onMatch,
                     const std::function<void()>& onOpened = {},
                     std::string_view indexPath = NodeIndexFileName);

enum class FlowRewrite {
  Done,
  FlowFileMissing,  // could not be opened: "Unable to open FLO file: " + name
  NotWritten,       // the new flow file could not be written; the old one stays
};

// Rewrites a flow file in upper case without every line that holds oldName
// (compared in upper case), and with newPath as its last line. Used when a
// message file changes between waiting (.FLS) and held (.HLO).
FlowRewrite ReplaceFlowEntry(Host& host, std::string_view flowFile, std::string_view oldName,
                             std::string_view newPath);

// Finishes a move broken off between its two flow-file steps: the lines but
// the last that hold oldName go (the last, the new path, stays).
FlowRewrite DropFlowEntry(Host& host, std::string_view flowFile, std::string_view oldName);

// Moves a message file between waiting and held with move(), and its flow
// entry with it, to the lines ReplaceFlowEntry gives. The new path is listed
// before the file moves and the old lines go only after it, so that a run
// broken off at any moment leaves the message file listed under the name it
// has; at worst a line still names the old file, which the system check
// reports. A flow file that cannot be written first stops the move
// (NotWritten, nothing changed); when move() fails the flow file is put back
// as it was and the result is empty. Without a flow file the message file
// moves all the same (FlowFileMissing). A batch of one for
// MoveAllWithFlowEntries.
std::optional<FlowRewrite> MoveWithFlowEntry(Host& host, std::string_view flowFile,
                                             std::string_view oldName, std::string_view newPath,
                                             const std::function<bool()>& move);

// One node's move for MoveAllWithFlowEntries: MoveWithFlowEntry's
// arguments, and its result once the batch is done.
struct FlowMove {
  std::string flowFile;
  std::string oldName;
  std::string newPath;
  std::function<bool()> move;
  std::optional<FlowRewrite> result;
};

// MoveWithFlowEntry for a bounded batch of nodes under one hold of the node
// lock: each node goes through the same steps in the same order, but each
// step is made for the whole batch at once. The flow files listing the new
// paths are all written and put on disk before any is renamed into place,
// and the directories are flushed once after the renames; then the files
// move and the directories are flushed; then the old lines go from the flow
// files in the same way. So every file is on disk before the name it
// replaces goes, as with one node at a time.
void MoveAllWithFlowEntries(Host& host, std::vector<FlowMove>& moves);

enum class OutboundAppend {
  Done,
  SourceUnreadable,  // the message to add could not be read; nothing changed
  NotWritten,        // the message file could not be written; it is unchanged
};

// Adds a message to a message file: when the file exists, its lines stay,
// then a line "[END]" and the new message; otherwise the file is made with the
// new message alone. writeMessage writes the new lines and returns false to
// give up (the file then stays as it was).
OutboundAppend AppendOutboundMessage(Host& host, std::string_view messageFile,
                                     const std::function<bool(FileWriter&)>& writeMessage);
OutboundAppend AppendOutboundMessage(Host& host, std::string_view messageFile,
                                     const std::vector<std::string>& lines);
// The same with every line of another message file (hold and release).
OutboundAppend AppendOutboundMessageFile(Host& host, std::string_view messageFile,
                                         std::string_view sourceFile);

struct FlowTidyResult {
  bool Opened = false;
  bool Written = false;
  std::vector<std::string> Lines;  // the lines kept, in their order
};

// True when the bytes are exactly what the tidying would write: non-empty,
// distinct lines of at most 255 characters, each ended by CR LF.
bool IsTidyFlowText(std::string_view bytes);

// Removes empty lines and the repeats of a line (compared exactly, case
// included; the first stays) from a flow file of any length, and writes the
// rest back in their order; a file that is tidy already is not written again.
// A file that cannot be read or written stays as it was.
FlowTidyResult TidyFlowFile(Host& host, std::string_view flowFile);

}  // namespace talvo
