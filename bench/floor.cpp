// The floor of the per-node commands: the fewest file operations with which
// a command can do its work per node and stay crash-safe, made straight on
// the host with nothing else around them. The benchmark runs it in the same
// round on the same Kivran area as the programs, and compares.
//
//   talvo_floor hold|release|check|markhold DIRECTORY each|batch
//
// hold (release is the same from .HLO to .FLS), per node under the lock:
// read the flow file; write it with the new path as its last line to a
// temporary file, flush, rename; rename the message file; write the flow
// file without the old line, flush, rename. markhold adds the look at the
// flow file that the tidying at the end of the routing makes. check: read
// the flow file under the lock and open each file it lists.
//
// "each" flushes every temporary file before its rename. "batch" does a
// bounded batch of nodes under one hold of the lock: the temporary files of
// the batch are written, flushed, renamed, and the directory is flushed once;
// the message files are renamed and the directory flushed; then the second
// flow files the same way. Every replacement is on disk before the old name
// goes, as with "each".
//
// Prints the nodes done and the system calls made for them (the start-up
// and the listing of the directory included).

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

long calls = 0;

int Open(const std::string& path, int flags) {
  ++calls;
  return ::open(path.c_str(), flags | O_CLOEXEC, 0666);
}
void Close(int fd) {
  ++calls;
  ::close(fd);
}
bool Rename(const std::string& from, const std::string& to) {
  ++calls;
  return ::rename(from.c_str(), to.c_str()) == 0;
}
bool RenameNoReplace(const std::string& from, const std::string& to) {
  ++calls;
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}
void Flush(int fd) {
  ++calls;
  ::fsync(fd);
}
void Lock(int dirFd, int how) {
  ++calls;
  ::flock(dirFd, how);
}

bool ReadAll(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = Open(path, O_RDONLY);
  if (fd < 0) return false;
  char chunk[4096];
  for (;;) {
    ++calls;
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  Close(fd);
  return true;
}

// A temporary file with the bytes, left open to be flushed; -1 on failure.
int WriteTemporary(const std::string& path, const std::string& bytes) {
  const int fd = Open(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) return -1;
  ++calls;
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    Close(fd);
    return -1;
  }
  return fd;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The flow text without the lines that hold name (compared in upper case).
std::string WithoutLines(const std::string& flow, const std::string& name) {
  std::string kept;
  std::size_t start = 0;
  while (start < flow.size()) {
    std::size_t end = flow.find('\n', start);
    end = end == std::string::npos ? flow.size() : end + 1;
    const std::string line = flow.substr(start, end - start);
    if (Upper(line).find(name) == std::string::npos) kept += line;
    start = end;
  }
  return kept;
}

struct Node {
  std::string base;
  std::string flow;  // the flow file's bytes as read
  int fd = -1;       // the temporary file being written
};

struct Area {
  std::string dir;
  std::string from, to;  // extensions
  bool batched = false;
  int dirFd = -1;

  std::string Path(const std::string& name) const { return dir + "/" + name; }
  std::string Temporary(const Node& node) const { return Path("." + node.base + ".FLO.tmp"); }

  // Writes each node's temporary flow file from the text that make gives,
  // flushes it and renames it over the flow file.
  template <typename Make>
  void ReplaceFlowFiles(std::vector<Node>& nodes, Make make) {
    for (Node& node : nodes) {
      node.fd = WriteTemporary(Temporary(node), make(node));
      if (batched) continue;
      Flush(node.fd);
      Close(node.fd);
      Rename(Temporary(node), Path(node.base + ".FLO"));
    }
    if (!batched) return;
    for (Node& node : nodes) {
      Flush(node.fd);
      Close(node.fd);
    }
    for (Node& node : nodes) Rename(Temporary(node), Path(node.base + ".FLO"));
    Flush(dirFd);
  }

  void MoveBatch(std::vector<Node>& nodes, bool lookAgain) {
    for (Node& node : nodes) ReadAll(Path(node.base + ".FLO"), node.flow);
    ReplaceFlowFiles(nodes, [&](const Node& node) {
      return node.flow + "C:\\" + node.base + to + "\r\n";
    });
    for (Node& node : nodes) RenameNoReplace(Path(node.base + from), Path(node.base + to));
    if (batched) Flush(dirFd);
    ReplaceFlowFiles(nodes, [&](const Node& node) {
      return WithoutLines(node.flow, node.base + from) + "C:\\" + node.base + to + "\r\n";
    });
    if (!lookAgain) return;
    std::string bytes;
    for (Node& node : nodes) ReadAll(Path(node.base + ".FLO"), bytes);
  }
};

std::vector<std::string> BasesWith(const std::string& dir, const std::string& extension) {
  std::vector<std::string> bases;
  ++calls;
  DIR* handle = ::opendir(dir.c_str());
  if (!handle) return bases;
  for (;;) {
    ++calls;  // a getdents call reads many entries; counted high
    const dirent* entry = ::readdir(handle);
    if (!entry) break;
    const std::string name = entry->d_name;
    if (name.size() > extension.size() &&
        Upper(name.substr(name.size() - extension.size())) == extension)
      bases.push_back(name.substr(0, name.size() - extension.size()));
  }
  ::closedir(handle);
  std::sort(bases.begin(), bases.end());
  return bases;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: talvo_floor hold|release|check|markhold DIRECTORY each|batch\n");
    return 2;
  }
  const std::string mode = argv[1];
  Area area;
  area.dir = argv[2];
  area.batched = std::strcmp(argv[3], "batch") == 0;
  const bool release = mode == "release";
  area.from = release ? ".HLO" : ".FLS";
  area.to = release ? ".FLS" : ".HLO";
  area.dirFd = Open(area.dir, O_RDONLY | O_DIRECTORY);
  const std::size_t batchSize = area.batched ? 64 : 1;

  long nodes = 0;
  if (mode == "check") {
    std::string flow;
    for (const std::string& base : BasesWith(area.dir, ".FLO")) {
      Lock(area.dirFd, LOCK_EX);
      ReadAll(area.Path(base + ".FLO"), flow);
      Lock(area.dirFd, LOCK_UN);
      std::size_t start = 0;
      while (start < flow.size()) {
        std::size_t end = flow.find("\r\n", start);
        if (end == std::string::npos) end = flow.size();
        std::string listed = flow.substr(start, end - start);
        if (listed.starts_with("C:\\")) listed = area.Path(listed.substr(3));
        const int fd = Open(listed, O_RDONLY);
        if (fd >= 0) Close(fd);
        start = end + 2;
      }
      ++nodes;
    }
  } else {
    const std::vector<std::string> bases = BasesWith(area.dir, area.from);
    for (std::size_t first = 0; first < bases.size(); first += batchSize) {
      std::vector<Node> batch;
      for (std::size_t i = first; i < std::min(bases.size(), first + batchSize); ++i)
        batch.push_back({bases[i], {}, -1});
      Lock(area.dirFd, LOCK_EX);
      area.MoveBatch(batch, false);
      Lock(area.dirFd, LOCK_UN);
      nodes += static_cast<long>(batch.size());
    }
    if (mode == "markhold") {
      // The tidying at the end of a routing run: each flow file read under
      // the lock; a tidy one is left alone.
      std::string bytes;
      for (const std::string& base : BasesWith(area.dir, ".FLO")) {
        Lock(area.dirFd, LOCK_EX);
        ReadAll(area.Path(base + ".FLO"), bytes);
        Lock(area.dirFd, LOCK_UN);
      }
    }
  }
  Close(area.dirFd);
  std::printf("%ld nodes, %ld calls\n", nodes, calls);
  return 0;
}
