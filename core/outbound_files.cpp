#include "core/outbound_files.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/flash_message.h"
#include "core/line_copy.h"
#include "core/node_lock_guard.h"
#include "core/text.h"
#include "platform/fd_text_reader.h"

namespace talvo {

namespace {

// Index lines longer than this are invalid anyway; the rest is skipped.
constexpr std::size_t IndexLineLength = 128;
constexpr std::size_t ExtendedCommandLength = 128;

}  // namespace

NodeIndexEntry ParseNodeIndexEntry(std::string_view line) {
  NodeIndexEntry entry;
  entry.Line = std::string(line);
  const std::string upper = UpperCase(line);
  entry.Programming = Contains(upper, "[P]");
  entry.Receipts = Contains(upper, "[R]");
  entry.Alarm = Contains(upper, "[A]");
  entry.Status = Contains(upper, "[S]");
  entry.Extended = Contains(upper, "[X]");
  const std::size_t open = upper.find('{');
  const std::size_t close = upper.find('}');
  if (entry.Extended && open != std::string::npos && close != std::string::npos && open < close)
    entry.ExtendedCommand =
        Cut(std::string_view(upper).substr(open + 1, close - open - 1), ExtendedCommandLength);
  return entry;
}

std::optional<NodeIndexEntry> FindEntryByFileName(Host& host, std::string_view baseName,
                                                  std::string_view indexPath) {
  auto index = host.fs.OpenText(indexPath);
  if (!index) return std::nullopt;
  const std::string wanted = std::string(baseName) + ".FLS";
  std::string line;
  while (index->ReadLine(line, IndexLineLength)) {
    const std::size_t comma = line.find(',');
    if (comma != std::string::npos && std::string_view(line).substr(0, comma) == wanted)
      return ParseNodeIndexEntry(line);
  }
  return std::nullopt;
}

std::optional<NodeIndexEntry> FindEntryByKey(Host& host, std::string_view key,
                                             std::string_view indexPath) {
  if (key.empty()) return std::nullopt;
  auto index = host.fs.OpenText(indexPath);
  if (!index) return std::nullopt;
  std::string line;
  while (index->ReadLine(line, IndexLineLength)) {
    const std::string upper = UpperCase(line);
    if (StartsWith(upper, key)) return ParseNodeIndexEntry(upper);
  }
  return std::nullopt;
}

bool SearchNodeIndex(Host& host, std::string_view text,
                     const std::function<bool(const std::string& upperLine)>& onMatch,
                     const std::function<void()>& onOpened, std::string_view indexPath) {
  auto index = host.fs.OpenText(indexPath);
  if (!index) return false;
  if (onOpened) onOpened();
  if (text.empty()) return true;
  const std::string wanted = UpperCase(text);
  std::string line;
  while (index->ReadLine(line, IndexLineLength)) {
    const std::string upper = UpperCase(line);
    if (Contains(upper, wanted) && !onMatch(upper)) break;
  }
  return true;
}

namespace {

// The flow file (its lines read from flow) in upper case without the lines
// that hold oldName. newPath, when there is one, is written last; without one
// the last line is the new path, listed before, and stays.
std::string RewrittenFlowText(TextReader& flow, std::string_view oldName,
                              const std::optional<std::string_view>& newPath) {
  const std::string dropped = UpperCase(oldName);
  std::string bytes;
  std::string line;
  std::optional<std::string> last;
  while (flow.ReadLine(line, FlowLineLength)) {
    if (last && !Contains(*last, dropped)) bytes.append(*last).append("\r\n");
    last = UpperCase(line);
  }
  if (last && (!newPath || !Contains(*last, dropped))) bytes.append(*last).append("\r\n");
  if (newPath) bytes.append(UpperCase(*newPath)).append("\r\n");
  return bytes;
}

FlowRewrite RewriteFlowFile(Host& host, TextReader& flow, std::string_view flowFile,
                            std::string_view oldName,
                            const std::optional<std::string_view>& newPath) {
  auto rewritten = host.fs.Replace(flowFile);
  if (!rewritten) return FlowRewrite::NotWritten;
  rewritten->Write(RewrittenFlowText(flow, oldName, newPath));
  return rewritten->Commit() ? FlowRewrite::Done : FlowRewrite::NotWritten;
}

// The flow file's lines (read from flow) with path as the last line.
std::string ListedLastText(TextReader& flow, std::string_view path) {
  std::string bytes;
  std::string line;
  while (flow.ReadLine(line, FlowLineLength)) bytes.append(line).append("\r\n");
  bytes.append(path).append("\r\n");
  return bytes;
}

}  // namespace

FlowRewrite ReplaceFlowEntry(Host& host, std::string_view flowFile, std::string_view oldName,
                             std::string_view newPath) {
  NodeLockGuard lock(host);
  auto flow = host.fs.OpenText(flowFile);
  if (!flow) return FlowRewrite::FlowFileMissing;
  return RewriteFlowFile(host, *flow, flowFile, oldName, newPath);
}

FlowRewrite DropFlowEntry(Host& host, std::string_view flowFile, std::string_view oldName) {
  NodeLockGuard lock(host);
  auto flow = host.fs.OpenText(flowFile);
  if (!flow) return FlowRewrite::FlowFileMissing;
  return RewriteFlowFile(host, *flow, flowFile, oldName, std::nullopt);
}

std::optional<FlowRewrite> MoveWithFlowEntry(Host& host, std::string_view flowFile,
                                             std::string_view oldName, std::string_view newPath,
                                             const std::function<bool()>& move) {
  // One node is a batch of one: the same steps in the same order.
  std::vector<FlowMove> moves{
      {std::string(flowFile), std::string(oldName), std::string(newPath), move, std::nullopt}};
  MoveAllWithFlowEntries(host, moves);
  return moves.front().result;
}

namespace {

struct NewContent {
  std::string path;
  std::string bytes;
};

// Replaces the files with their new bytes in one group: all written, all put
// on disk, then all renamed into place, then their directories flushed once.
// Tells for each whether it was replaced.
std::vector<bool> ReplaceTogether(Host& host, const std::vector<NewContent>& files) {
  std::vector<std::unique_ptr<FileReplacement>> pending;
  for (const NewContent& file : files) {
    auto replacement = host.fs.Replace(file.path);
    if (replacement) replacement->Write(file.bytes);
    pending.push_back(std::move(replacement));
  }
  for (const auto& replacement : pending)
    if (replacement) replacement->Close();
  std::vector<bool> replaced;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < files.size(); ++i) {
    replaced.push_back(pending[i] && pending[i]->Commit());
    paths.push_back(files[i].path);
  }
  host.fs.FlushDirectoriesOf(paths);
  return replaced;
}

}  // namespace

void MoveAllWithFlowEntries(Host& host, std::vector<FlowMove>& moves) {
  NodeLockGuard lock(host);
  const FileBatch together(host.fs);
  // What each node's flow file was, and what it is with the new path listed.
  std::vector<std::optional<std::string>> before(moves.size());
  std::vector<std::string> listed(moves.size());
  std::vector<NewContent> listings;
  std::vector<std::size_t> listingNode;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    std::string bytes;
    if (!host.fs.ReadFile(moves[i].flowFile, bytes)) continue;
    FdTextReader lines(bytes);
    listed[i] = ListedLastText(lines, moves[i].newPath);
    before[i] = std::move(bytes);
    listings.push_back({moves[i].flowFile, listed[i]});
    listingNode.push_back(i);
  }
  std::vector<bool> ready(moves.size(), true);
  const std::vector<bool> listedDone = ReplaceTogether(host, listings);
  for (std::size_t k = 0; k < listingNode.size(); ++k) {
    if (listedDone[k]) continue;
    moves[listingNode[k]].result = FlowRewrite::NotWritten;
    ready[listingNode[k]] = false;
  }

  std::vector<std::string> movedTo;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (!ready[i]) continue;
    if (moves[i].move()) {
      movedTo.push_back(moves[i].newPath);
      continue;
    }
    ready[i] = false;
    moves[i].result = std::nullopt;
    if (!before[i]) continue;
    if (auto restored = host.fs.Replace(moves[i].flowFile)) {
      restored->Write(*before[i]);
      restored->Commit();
    }
  }
  host.fs.FlushDirectoriesOf(movedTo);

  std::vector<NewContent> rewrites;
  std::vector<std::size_t> rewriteNode;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (!ready[i]) continue;
    if (!before[i]) {
      moves[i].result =
          ReplaceFlowEntry(host, moves[i].flowFile, moves[i].oldName, moves[i].newPath);
      continue;
    }
    // The new path is the last line already.
    FdTextReader lines(listed[i]);
    rewrites.push_back({moves[i].flowFile, RewrittenFlowText(lines, moves[i].oldName, std::nullopt)});
    rewriteNode.push_back(i);
  }
  const std::vector<bool> rewritten = ReplaceTogether(host, rewrites);
  for (std::size_t k = 0; k < rewriteNode.size(); ++k)
    moves[rewriteNode[k]].result = rewritten[k] ? FlowRewrite::Done : FlowRewrite::NotWritten;
}

OutboundAppend AppendOutboundMessage(Host& host, std::string_view messageFile,
                                     const std::function<bool(FileWriter&)>& writeMessage) {
  // The old messages are copied into the new version first, so that the file
  // is never seen half appended.
  NodeLockGuard lock(host);
  std::unique_ptr<TextReader> old;
  if (host.fs.FileExists(messageFile)) {
    old = host.fs.OpenText(messageFile);
    if (!old) return OutboundAppend::NotWritten;
  }
  auto target = host.fs.Replace(messageFile);
  if (!target) return OutboundAppend::NotWritten;
  if (old) {
    CopyLines(*old, target.get());
    old.reset();
    target->WriteLine(EndMark);
  }
  if (!writeMessage(*target)) return OutboundAppend::NotWritten;
  return target->Commit() ? OutboundAppend::Done : OutboundAppend::NotWritten;
}

OutboundAppend AppendOutboundMessage(Host& host, std::string_view messageFile,
                                     const std::vector<std::string>& lines) {
  return AppendOutboundMessage(host, messageFile, [&lines](FileWriter& out) {
    for (const std::string& line : lines) out.WriteLine(line);
    return true;
  });
}

OutboundAppend AppendOutboundMessageFile(Host& host, std::string_view messageFile,
                                         std::string_view sourceFile) {
  // Joined onto itself, a file would be deleted as the source afterwards.
  if (host.fs.SameFile(sourceFile, messageFile)) return OutboundAppend::NotWritten;
  auto source = host.fs.OpenText(sourceFile);
  if (!source) return OutboundAppend::SourceUnreadable;
  return AppendOutboundMessage(host, messageFile,
                               [&source](FileWriter& out) { return CopyLines(*source, &out); });
}

namespace {

// The distinct lines met so far: a few are compared one by one, more are
// kept in a set (most flow files hold a line or two).
template <typename Line>
class DistinctLines {
 public:
  // False when the line was met before.
  bool Insert(const Line& line) {
    if (many_.empty()) {
      if (std::find(few_.begin(), few_.end(), line) != few_.end()) return false;
      if (few_.size() < Few) {
        few_.push_back(line);
        return true;
      }
      many_.insert(few_.begin(), few_.end());
    }
    return many_.insert(line).second;
  }

 private:
  static constexpr std::size_t Few = 16;
  std::vector<Line> few_;
  std::unordered_set<Line> many_;
};

}  // namespace

bool IsTidyFlowText(std::string_view bytes) {
  DistinctLines<std::string_view> seen;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) return false;
    const std::string_view line = bytes.substr(0, end);
    if (line.empty() || line.size() > FlowLineLength ||
        line.find_first_of("\r\n\x1a") != std::string_view::npos || !seen.Insert(line))
      return false;
    bytes.remove_prefix(end + 2);
  }
  return true;
}

FlowTidyResult TidyFlowFile(Host& host, std::string_view flowFile) {
  FlowTidyResult result;
  NodeLockGuard lock(host);
  std::string bytes;
  if (!host.fs.ReadFile(flowFile, bytes)) return result;
  result.Opened = true;
  FdTextReader flow(bytes);
  DistinctLines<std::string> seen;
  std::string line;
  while (flow.ReadLine(line, FlowLineLength))
    if (!line.empty() && seen.Insert(line)) result.Lines.push_back(line);
  // A tidy file is what the rewrite would write: it stays as it is.
  if (IsTidyFlowText(bytes)) {
    result.Written = true;
    return result;
  }
  auto rewritten = host.fs.Replace(flowFile);
  if (!rewritten) return result;
  for (const std::string& kept : result.Lines) rewritten->WriteLine(kept);
  result.Written = rewritten->Commit();
  return result;
}

}  // namespace talvo
