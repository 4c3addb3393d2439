#include "platform/testing/in_memory_directories.h"

namespace talvo {

namespace {

// "/a/./b/../c" as "/a/c", as the host resolves it.
std::string Resolved(const std::string& hostPath) {
  std::string resolved;
  std::size_t start = 0;
  while (start <= hostPath.size()) {
    std::size_t end = hostPath.find('/', start);
    if (end == std::string::npos) end = hostPath.size();
    const std::string part = hostPath.substr(start, end - start);
    if (part == "..") {
      const std::size_t slash = resolved.rfind('/');
      resolved.resize(slash == std::string::npos ? 0 : slash);
    } else if (!part.empty() && part != ".") {
      resolved += "/" + part;
    }
    start = end + 1;
  }
  return resolved.empty() ? "/" : resolved;
}

}  // namespace

void InMemoryDirectories::Add(const std::string& hostPath) {
  for (std::size_t slash = hostPath.find('/', 1); slash != std::string::npos;
       slash = hostPath.find('/', slash + 1))
    paths_.insert(hostPath.substr(0, slash));
  paths_.insert(hostPath);
}

bool InMemoryDirectories::Exists(const std::string& hostPath) {
  if (hostPath == ".") return true;
  if (hostPath.empty() || hostPath.front() != '/') return false;
  const std::string resolved = Resolved(hostPath);
  return resolved == "/" || paths_.count(resolved) != 0;
}

std::string InMemoryDirectories::FindIgnoringCase(const std::string& hostDir,
                                                  std::string_view name) {
  // Relative paths are not held: the current directory has no entries.
  if (hostDir.empty() || hostDir.front() != '/') return {};
  const std::string dir = Resolved(hostDir);
  const std::string prefix = dir == "/" ? "/" : dir + "/";
  if (Exists(prefix + std::string(name))) return std::string(name);
  if (unreadable_.count(dir) != 0) return {};
  ++listings_;
  // The set is in byte order, so the first match is the one to give.
  for (const std::string& path : paths_) {
    if (!path.starts_with(prefix)) continue;
    const std::string_view entry = std::string_view(path).substr(prefix.size());
    if (entry.find('/') == std::string_view::npos && EqualIgnoringCase(entry, name))
      return std::string(entry);
  }
  return {};
}

}  // namespace talvo
