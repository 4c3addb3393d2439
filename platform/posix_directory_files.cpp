// The files of one host directory, named directly within it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/directory_files.h"
#include "platform/directory_index.h"
#include "platform/dos_path.h"
#include "platform/posix_file_system.h"
#include "platform/posix_file_writer.h"

namespace talvo {

namespace {

// A name of at most this many letters is looked at in each of its
// letter-case forms (16 at most, one look when the name is there as given);
// a longer one through the directory's kept listing.
constexpr std::size_t MostLettersToTry = 4;

// Read and write for everyone the umask allows.
constexpr mode_t NewFileMode = 0666;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char OtherCase(char c) { return static_cast<char>(c ^ 0x20); }

}  // namespace

class PosixDirectoryFiles : public DirectoryFiles {
 public:
  PosixDirectoryFiles(PosixFileSystem& fs, std::string hostDirectory)
      : fs_(fs), directory_(std::move(hostDirectory)) {
    // Names are looked at through the directory opened once, where it can
    // be: the host need not walk the whole path for each.
    if (directory_.find('\0') == std::string::npos)
      fd_ = ::open(directory_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  }
  ~PosixDirectoryFiles() override {
    if (fd_ >= 0) ::close(fd_);
  }
  PosixDirectoryFiles(const PosixDirectoryFiles&) = delete;
  PosixDirectoryFiles& operator=(const PosixDirectoryFiles&) = delete;

  bool Taken(std::string_view name) override {
    if (!IsPlainName(name)) return false;
    std::vector<std::size_t> letters;
    for (std::size_t i = 0; i < name.size(); ++i)
      if (IsLetter(name[i])) letters.push_back(i);
    if (letters.size() > MostLettersToTry)
      return EntryExists(std::string(name)) ||
             !HostDirectoryIndex().FindIgnoringCase(directory_, name).empty();
    // The name as given first, then every other form.
    std::string form(name);
    for (unsigned forms = 0; forms < (1u << letters.size()); ++forms) {
      for (std::size_t k = 0; k < letters.size(); ++k)
        form[letters[k]] = (forms >> k) & 1u ? OtherCase(name[letters[k]]) : name[letters[k]];
      if (EntryExists(form)) return true;
    }
    return false;
  }

  std::unique_ptr<FileReplacement> CreateNew(std::string_view name) override {
    if (!IsPlainName(name)) return nullptr;
    const std::string target = PathOf(name);
    // An unnamed file of the directory, named at the commit. A listing of
    // the directory that is kept meanwhile is let go of when the replacement
    // ends, so the directory need not be looked at before: a new file in a
    // directory of many files usually has none.
    static const bool unnamedLinkable = ::access("/proc/self/fd", X_OK) == 0;
    const int fd = fd_ >= 0 && unnamedLinkable
                       ? ::openat(fd_, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, NewFileMode)
                       : -1;
    if (fd < 0) return fs_.ReplaceHostFile(target, FileMode::Normal, nullptr);
    static const pid_t pid = ::getpid();
    std::string prefix = PathOf("." + std::string(name) + "." + std::to_string(pid) + ".");
    return FdFileReplacement::Unnamed(fd, std::move(prefix), target, ListingLetGo());
  }

  bool Rename(std::string_view from, std::string_view to) override {
    if (!IsPlainName(from) || !IsPlainName(to)) return false;
    // One operation of the directory index: the listing its lookup has just
    // found current is not asked about again for the change.
    DirectoryIndex& index = HostDirectoryIndex();
    index.BeginOperation();
    const bool renamed = RenameIndexed(index, from, to);
    index.EndOperation();
    return renamed;
  }

  std::size_t RenameListed(const Renames& renames) override {
    std::size_t made = 0;
    while (made < renames.size() && IsPlainName(renames[made].first) &&
           IsPlainName(renames[made].second) &&
           RenameWithin(renames[made].first, renames[made].second))
      ++made;
    // A listing of the directory kept meanwhile is let go of, once for all.
    HostDirectoryIndex().AfterChange(ListingLetGo(), "", "");
    return made;
  }

  bool Remove(std::string_view name) override {
    if (!IsPlainName(name)) return false;
    DirectoryIndex& index = HostDirectoryIndex();
    const auto change = index.BeforeChange(PathOf(name));
    // The file as named, or else its name in another letter case.
    std::string entry(name);
    bool removed = ::unlink(PathOf(entry).c_str()) == 0;
    if (!removed && errno == ENOENT) {
      entry = index.FindIgnoringCase(directory_, name);
      removed = !entry.empty() && entry != name && ::unlink(PathOf(entry).c_str()) == 0;
    }
    index.AfterChange(change, "", removed ? entry : std::string());
    return removed;
  }

 private:
  // A change of the directory that was not looked at before: when it ends, a
  // listing of the directory kept by the index is let go of.
  DirectoryIndex::Change ListingLetGo() const {
    DirectoryIndex::Change change;
    change.dir = directory_;
    change.wasCurrent = false;
    return change;
  }

  // An entry of any kind has the name exactly.
  bool EntryExists(const std::string& name) const {
    struct stat info;
    if (fd_ >= 0) return ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    return ::lstat(PathOf(name).c_str(), &info) == 0;
  }

  bool RenameIndexed(DirectoryIndex& index, std::string_view from, std::string_view to) {
    if (!index.FindIgnoringCase(directory_, to).empty()) return false;
    const std::string target = PathOf(to);
    const auto change = index.BeforeChange(target);
    // The entry as named, or else its name in another letter case.
    std::string source(from);
    bool renamed = RenameWithin(source, to);
    if (!renamed && errno == ENOENT) {
      source = index.FindIgnoringCase(directory_, from);
      renamed = !source.empty() && source != from && RenameWithin(source, to);
    }
    index.AfterChange(change, renamed ? to : std::string_view(), renamed ? source : std::string());
    return renamed;
  }

  // A rename that replaces nothing, through the directory opened once where
  // the host can.
  bool RenameWithin(const std::string& from, std::string_view to) const {
    const std::string target(to);
    if (fd_ >= 0 && ::renameat2(fd_, from.c_str(), fd_, target.c_str(), RENAME_NOREPLACE) == 0)
      return true;
    if (fd_ >= 0 && errno != EINVAL && errno != ENOSYS) return false;
    return RenameNoReplace(PathOf(from), PathOf(target));
  }

  std::string PathOf(std::string_view name) const { return JoinHostPath(directory_, name); }

  PosixFileSystem& fs_;
  const std::string directory_;
  int fd_ = -1;
};

std::unique_ptr<DirectoryFiles> PosixFileSystem::OpenDirectoryFiles(std::string_view directory) {
  return std::make_unique<PosixDirectoryFiles>(*this, HostPath(directory));
}

}  // namespace talvo
