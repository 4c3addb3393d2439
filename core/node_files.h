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
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace talvo
