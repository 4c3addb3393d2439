#include "tests/fuzz/confined_file_system.h"

#include <cstdlib>
#include <vector>

namespace talvo::fuzz {

namespace {

// "/a/./b/../c" gives "/a/c"; ".." above the host root stays at the root.
std::string Normalized(const std::string& absolute) {
  std::vector<std::string_view> parts;
  std::string_view rest = absolute;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string path;
  for (std::string_view part : parts) {
    path += '/';
    path += part;
  }
  return path.empty() ? "/" : path;
}

}  // namespace

ConfinedFileSystem::ConfinedFileSystem(FileSystem& inner, std::string root)
    : inner_(inner), root_(std::move(root)) {
  // An empty root would let everything through.
  if (root_.size() < 2 || root_.front() != '/' || root_.back() == '/') std::abort();
}

bool ConfinedFileSystem::Inside(std::string_view dosPath, bool rootToo) {
  std::string host = inner_.HostPath(dosPath);
  if (host.empty() || host.front() != '/') host = inner_.CurrentDirectory() + "/" + host;
  const std::string path = Normalized(host);
  return (rootToo && path == root_) || path.starts_with(root_ + "/");
}

bool ConfinedFileSystem::FileExists(std::string_view path) {
  return Inside(path) && inner_.FileExists(path);
}

bool ConfinedFileSystem::DirectoryExists(std::string_view path) {
  return Inside(path, true) && inner_.DirectoryExists(path);
}

bool ConfinedFileSystem::ReadableByOthers(std::string_view path) {
  return Inside(path) && inner_.ReadableByOthers(path);
}

std::int64_t ConfinedFileSystem::FileSize(std::string_view path) {
  return Inside(path) ? inner_.FileSize(path) : -1;
}

std::vector<FoundEntry> ConfinedFileSystem::Search(std::string_view pattern, SearchKind kind) {
  if (!Inside(pattern, true)) return {};
  return inner_.Search(pattern, kind);
}

std::unique_ptr<TextReader> ConfinedFileSystem::OpenText(std::string_view path) {
  return Inside(path) ? inner_.OpenText(path) : nullptr;
}

bool ConfinedFileSystem::ReadFile(std::string_view path, std::string& bytes) {
  return Inside(path) && inner_.ReadFile(path, bytes);
}

std::unique_ptr<FileWriter> ConfinedFileSystem::Create(std::string_view path, FileMode mode) {
  return Inside(path) ? inner_.Create(path, mode) : nullptr;
}

std::unique_ptr<FileWriter> ConfinedFileSystem::Append(std::string_view path) {
  return Inside(path) ? inner_.Append(path) : nullptr;
}

std::unique_ptr<FileReplacement> ConfinedFileSystem::Replace(std::string_view path, FileMode mode) {
  return Inside(path) ? inner_.Replace(path, mode) : nullptr;
}

bool ConfinedFileSystem::Rename(std::string_view from, std::string_view to, bool replaceExisting) {
  return Inside(from) && Inside(to) && inner_.Rename(from, to, replaceExisting);
}

bool ConfinedFileSystem::Delete(std::string_view path) {
  return Inside(path) && inner_.Delete(path);
}

bool ConfinedFileSystem::CopyFile(std::string_view from, std::string_view to) {
  return Inside(from) && Inside(to) && inner_.CopyFile(from, to);
}

bool ConfinedFileSystem::MakeDirectory(std::string_view path) {
  return Inside(path) && inner_.MakeDirectory(path);
}

bool ConfinedFileSystem::RemoveDirectory(std::string_view path) {
  return Inside(path) && inner_.RemoveDirectory(path);
}

bool ConfinedFileSystem::ChangeDirectory(std::string_view path) {
  return Inside(path, true) && inner_.ChangeDirectory(path);
}

}  // namespace talvo::fuzz
