#include "platform/directory_files.h"

#include "platform/dos_path.h"

namespace talvo {

bool IsPlainName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (c == '\0' || IsDosSeparator(c) || c == '*' || c == '?') return false;
  return true;
}

std::unique_ptr<DirectoryFiles> FileSystem::OpenDirectoryFiles(std::string_view directory) {
  return std::make_unique<DosPathDirectoryFiles>(*this, directory);
}

std::string DosPathDirectoryFiles::PathOf(std::string_view name) const {
  std::string path = directory_;
  if (!path.empty() && !EndsWithSeparator(path) && path.back() != ':') path += '\\';
  path += name;
  return path;
}

bool DosPathDirectoryFiles::Taken(std::string_view name) {
  return IsPlainName(name) && !fs_.Search(PathOf(name), SearchKind::AnyAttributes).empty();
}

std::unique_ptr<FileReplacement> DosPathDirectoryFiles::CreateNew(std::string_view name) {
  if (!IsPlainName(name)) return nullptr;
  return fs_.Replace(PathOf(name));
}

bool DosPathDirectoryFiles::Rename(std::string_view from, std::string_view to) {
  return IsPlainName(from) && IsPlainName(to) && fs_.Rename(PathOf(from), PathOf(to));
}

bool DosPathDirectoryFiles::Remove(std::string_view name) {
  return IsPlainName(name) && fs_.Delete(PathOf(name));
}

std::size_t DosPathDirectoryFiles::RenameListed(const Renames& renames) {
  std::size_t made = 0;
  while (made < renames.size() && Rename(renames[made].first, renames[made].second)) ++made;
  return made;
}

}  // namespace talvo
