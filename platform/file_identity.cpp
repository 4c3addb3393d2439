// What every file system can tell from host paths alone: whether two DOS
// paths name one directory or one file, links, resolved paths.
#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "platform/file_system.h"

namespace talvo {

namespace {

bool StatIdentity(FileSystem& fs, std::string_view path, struct stat& info) {
  const std::string host = fs.HostPath(path);
  return host.find('\0') == std::string::npos && ::stat(host.c_str(), &info) == 0;
}

bool SameEntry(FileSystem& fs, std::string_view a, std::string_view b, bool directories) {
  struct stat first, second;
  if (!StatIdentity(fs, a, first) || !StatIdentity(fs, b, second)) return false;
  if (S_ISDIR(first.st_mode) != directories || S_ISDIR(second.st_mode) != directories) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string RealPath(const std::string& host) {
  if (host.find('\0') != std::string::npos) return {};
  char resolved[PATH_MAX];
  if (::realpath(host.c_str(), resolved) == nullptr) return {};
  return resolved;
}

}  // namespace

bool FileSystem::SameDirectory(std::string_view a, std::string_view b) {
  return SameEntry(*this, a, b, true);
}

bool FileSystem::SameFile(std::string_view a, std::string_view b) {
  return SameEntry(*this, a, b, false);
}

bool FileSystem::IsSymbolicLink(std::string_view path) {
  const std::string host = HostPath(path);
  struct stat info;
  return host.find('\0') == std::string::npos && ::lstat(host.c_str(), &info) == 0 &&
         S_ISLNK(info.st_mode);
}

std::string FileSystem::ResolvedHostPath(std::string_view path) {
  const std::string host = HostPath(path);
  std::string resolved = RealPath(host);
  if (!resolved.empty()) return resolved;
  // A file still to be made: its directory must exist. A dangling link is
  // not a file still to be made.
  if (IsSymbolicLink(path)) return {};
  const std::size_t slash = host.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : host.substr(0, slash));
  const std::string name = slash == std::string::npos ? host : host.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return {};
  resolved = RealPath(dir);
  struct stat info;
  if (resolved.empty() || ::stat(resolved.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
  return resolved == "/" ? "/" + name : resolved + "/" + name;
}

std::string FileSystem::DosPathOf(std::string_view hostPath) {
  std::string dos(hostPath);
  for (char& c : dos)
    if (c == '/') c = '\\';
  return dos;
}

}  // namespace talvo
