#pragma once
// The one place that names a node's outbound files and the areas they lie
// in, and the one step that moves a node's mail between waiting and held.
//
// A node's files are named with the Kivran area as their prefix (it ends in
// "\"): the message file base.FLS, held as base.HLO, the flow file base.FLO
// that lists what the mailer is to send, and the request file base.REQ. A
// program that reads no configuration (TALVOPAC) names them with an empty
// area, in the current directory, where it runs. Screens and flow lines keep
// the texts each program shows; only the paths come from here.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/outbound_files.h"
#include "platform/host.h"

namespace talvo {

// Directory settings are texts of 128.
inline constexpr std::size_t AreaLength = 128;

// The area text ending in "\" (a final "/" counts as one), so that file names
// can be appended to it, cut to maxLength.
std::string AreaPrefix(std::string_view area, std::size_t maxLength = AreaLength);

// How the Kivran area is formed when only the inbound area is configured.
enum class KivranFromInbound {
  AsWritten,  // the inbound text as it is (the core start-up)
  AsPrefix,   // the inbound text with its "\" (AreaPrefix)
};

// The one area rule: when only one of the Kivran area and the inbound area is
// configured, it stands for the other. False when neither is.
bool CompleteAreas(std::string& kivranArea, std::string& inboundArea, KivranFromInbound form);

// True when the Kivran area and the inbound area are one place: equal texts
// (an area never set compared as given its "\\" too), or one existing
// directory ("C:/KIVRAN/", another letter case, a link, an empty area, which
// is the current directory). Arrived mail would then be the node's own.
bool AreasAreOne(Host& host, std::string_view kivranArea, std::string_view inboundArea);

enum class NodeFile {
  Message,  // .FLS, waiting for the mailer
  Held,     // .HLO, held back
  Flow,     // .FLO, the list of files to send
  Request,  // .REQ, the files asked of the node
};

std::string_view ExtensionOf(NodeFile file);

// The files of one node: base is its outbound base name ("12345"), area the
// prefix they are named with (see above).
struct NodeFiles {
  std::string area;
  std::string base;

  // base and extension, as flow lines and screens show a file of the area.
  std::string Name(NodeFile file) const { return base + std::string(ExtensionOf(file)); }
  std::string Path(NodeFile file) const { return area + Name(file); }
  std::string Message() const { return Path(NodeFile::Message); }
  std::string Held() const { return Path(NodeFile::Held); }
  std::string Flow() const { return Path(NodeFile::Flow); }
  std::string Request() const { return Path(NodeFile::Request); }
};

// Moves a message file to another name: a rename, or, when the target is
// there already (toExists, as the caller found it), the message appended to
// it after an "[END]" line and the old file deleted. The copy is complete
// before the old file goes, so a failure in between leaves the mail twice,
// never lost. False when nothing moved.
bool MoveMessageFile(Host& host, const std::string& from, const std::string& to, bool toExists);

// Holds or releases a node's mail: the message file at fromPath becomes the
// node's file of kind to (MoveMessageFile), and the node's flow file follows
// (MoveWithFlowEntry: the lines that hold oldName go, the new path is listed
// last). The result is MoveWithFlowEntry's.
std::optional<FlowRewrite> MoveMailWithFlowEntry(Host& host, const NodeFiles& files,
                                                 const std::string& fromPath, NodeFile to,
                                                 std::string_view oldName, bool toExists);

// The same move as one of a batch for MoveAllWithFlowEntries.
FlowMove MailFlowMove(Host& host, const NodeFiles& files, const std::string& fromPath, NodeFile to,
                      std::string_view oldName, bool toExists);

// One node's hold or release for MoveNodeMailInBatches: MoveMailWithFlowEntry's
// arguments, and what came of it.
struct NodeMailMove {
  NodeFiles files;
  std::string fromPath;  // the message file as it was found
  NodeFile to = NodeFile::Held;
  std::string oldName;   // what the flow lines name the moved file by
  bool toExists = false;
  // Set by the move: false when the file was gone once the node lock was
  // held (another program moved it since it was found); nothing was done.
  bool found = false;
  std::optional<FlowRewrite> result;  // MoveMailWithFlowEntry's, when found
};

// Commands over every node work in batches of this many nodes, each under
// one hold of the node lock, so that the files of a batch are put on disk
// together and the lock is not taken thousands of times.
inline constexpr std::size_t NodeBatchSize = 64;

// Holds or releases the mail of count nodes, make(i) giving the i-th, in
// batches of NodeBatchSize (MoveAllWithFlowEntries: every replacement on
// disk before the name it replaces goes). done gets each batch once it is
// moved and the lock let go, in the order of make.
void MoveNodeMailInBatches(Host& host, std::size_t count,
                           const std::function<NodeMailMove(std::size_t)>& make,
                           const std::function<void(const std::vector<NodeMailMove>&)>& done);

// A run killed inside a batch, after the files moved and before their old
// lines went, leaves flow files that still name a moved file by its old
// name. This finishes those moves, for the nodes whose files of kind to
// match the pattern (its base may hold wildcards): where the file of kind
// from is gone and a flow line names it exactly (in any directory, so that
// 14.FLS is never taken for node 4's), the lines that hold oldName(files) go.
void FinishBrokenMailMoves(Host& host, const NodeFiles& pattern, NodeFile from, NodeFile to,
                           const std::function<std::string(const NodeFiles&)>& oldName);

}  // namespace talvo
