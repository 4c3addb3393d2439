#include "core/node_files.h"

#include "core/text.h"

namespace talvo {

std::string AreaPrefix(std::string_view area, std::size_t maxLength) {
  if (EndsWithSeparator(area)) return Cut(area, maxLength);
  return Cut(std::string(area) + "\\", maxLength);
}

bool CompleteAreas(std::string& kivranArea, std::string& inboundArea, KivranFromInbound form) {
  if (inboundArea.empty() && !kivranArea.empty()) {
    inboundArea = kivranArea;
  } else if (kivranArea.empty() && !inboundArea.empty()) {
    kivranArea = form == KivranFromInbound::AsPrefix ? AreaPrefix(inboundArea) : inboundArea;
  }
  return !kivranArea.empty();
}

bool AreasAreOne(Host& host, std::string_view kivranArea, std::string_view inboundArea) {
  return AreaPrefix(kivranArea) == AreaPrefix(inboundArea) ||
         host.fs.SameDirectory(kivranArea, inboundArea);
}

std::string_view ExtensionOf(NodeFile file) {
  switch (file) {
    case NodeFile::Message: return ".FLS";
    case NodeFile::Held: return ".HLO";
    case NodeFile::Flow: return ".FLO";
    case NodeFile::Request: return ".REQ";
  }
  return {};
}

bool MoveMessageFile(Host& host, const std::string& from, const std::string& to, bool toExists) {
  // toExists may be out of date (a search made before the node lock was
  // taken): the rename never replaces, and a target gone since is renamed
  // onto after all.
  if (!toExists && host.fs.Rename(from, to)) return true;
  if (!host.fs.FileExists(to)) return host.fs.Rename(from, to);
  return AppendOutboundMessageFile(host, to, from) == OutboundAppend::Done && host.fs.Delete(from);
}

FlowMove MailFlowMove(Host& host, const NodeFiles& files, const std::string& fromPath, NodeFile to,
                      std::string_view oldName, bool toExists) {
  std::string target = files.Path(to);
  std::function<bool()> move = [&host, fromPath, target, toExists] {
    return MoveMessageFile(host, fromPath, target, toExists);
  };
  return {files.Flow(), std::string(oldName), std::move(target), std::move(move), std::nullopt};
}

std::optional<FlowRewrite> MoveMailWithFlowEntry(Host& host, const NodeFiles& files,
                                                 const std::string& fromPath, NodeFile to,
                                                 std::string_view oldName, bool toExists) {
  const FlowMove mail = MailFlowMove(host, files, fromPath, to, oldName, toExists);
  return MoveWithFlowEntry(host, mail.flowFile, mail.oldName, mail.newPath, mail.move);
}

}  // namespace talvo
