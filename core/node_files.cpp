#include "core/node_files.h"

#include "core/node_lock_guard.h"
#include "core/text.h"
#include "platform/dos_path.h"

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

namespace {

// Moves one batch under one hold of the node lock.
void MoveNodeMailBatch(Host& host, std::vector<NodeMailMove>& batch) {
  NodeLockGuard lock(host);
  const FileBatch together(host.fs);
  std::vector<FlowMove> moves;
  std::vector<std::size_t> moved;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    NodeMailMove& mail = batch[i];
    // Decided under the lock: mail moved by another program since it was
    // found is passed over.
    mail.found = host.fs.FileExists(mail.fromPath);
    if (!mail.found) continue;
    moves.push_back(
        MailFlowMove(host, mail.files, mail.fromPath, mail.to, mail.oldName, mail.toExists));
    moved.push_back(i);
  }
  MoveAllWithFlowEntries(host, moves);
  for (std::size_t k = 0; k < moved.size(); ++k) batch[moved[k]].result = moves[k].result;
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

}  // namespace

void MoveNodeMailInBatches(Host& host, std::size_t count,
                           const std::function<NodeMailMove(std::size_t)>& make,
                           const std::function<void(const std::vector<NodeMailMove>&)>& done) {
  std::vector<NodeMailMove> batch;
  for (std::size_t first = 0; first < count; first += NodeBatchSize) {
    batch.clear();
    for (std::size_t i = first; i < count && i < first + NodeBatchSize; ++i)
      batch.push_back(make(i));
    MoveNodeMailBatch(host, batch);
    if (done) done(batch);
  }
}

void FinishBrokenMailMoves(Host& host, const NodeFiles& pattern, NodeFile from, NodeFile to,
                           const std::function<std::string(const NodeFiles&)>& oldName) {
  for (const FoundEntry& entry : host.fs.Search(pattern.Path(to), SearchKind::OrdinaryFileNames)) {
    const NodeFiles files{pattern.area, UpperCase(entry.name.substr(0, entry.name.find('.')))};
    if (host.fs.FileExists(files.Path(from))) continue;
    std::string flow;
    if (!host.fs.ReadFile(files.Flow(), flow)) continue;
    if (!ListsFileNamed(flow, files.Name(from))) continue;
    NodeLockGuard lock(host);
    if (host.fs.FileExists(files.Path(from))) continue;
    DropFlowEntry(host, files.Flow(), oldName(files));
  }
}

}  // namespace talvo
