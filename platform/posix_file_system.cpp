#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/directory_index.h"
#include "platform/dos_path.h"
#include "platform/fd_text_reader.h"
#include "platform/posix_file_writer.h"
#include "platform/wildcard.h"

namespace talvo {

namespace {

constexpr mode_t OwnerOnlyMode = 0600;
constexpr mode_t NormalMode = 0666;  // the umask takes off what it must

// A DOS name cannot hold a NUL byte. A path with one names no file here; the
// host would otherwise take the text before the NUL, another file's name.
bool Nameable(const std::string& hostPath) { return hostPath.find('\0') == std::string::npos; }

bool StatPath(const std::string& hostPath, struct stat& info) {
  return Nameable(hostPath) && ::stat(hostPath.c_str(), &info) == 0;
}

bool IsLink(const std::string& hostPath) {
  struct stat info;
  return Nameable(hostPath) && ::lstat(hostPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

int OpenFile(const std::string& hostPath, int flags, mode_t mode = 0) {
  if (!Nameable(hostPath)) {
    errno = ENOENT;
    return -1;
  }
  int fd;
  do {
    fd = ::open(hostPath.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The process id in the names of temporary files, asked of the host once
// (and again in a forked child).
pid_t ProcessId() {
  static pid_t pid = [] {
    ::pthread_atfork(nullptr, nullptr, [] { pid = ::getpid(); });
    return ::getpid();
  }();
  return pid;
}

// The mode a file created with NormalMode gets.
mode_t CreatedNormalMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return NormalMode & ~mask;
  }();
  return mode;
}

// The size of a regular file as just looked at; -1 for any other kind,
// whose reads may come short before the end.
std::int64_t RegularFileSize(const struct stat& info) {
  return S_ISREG(info.st_mode) ? static_cast<std::int64_t>(info.st_size) : -1;
}

// Opens a file for reading; -1 when it cannot be opened or is a directory.
int OpenForReading(const std::string& hostPath, std::int64_t* size = nullptr) {
  const int fd = OpenFile(hostPath, O_RDONLY);
  if (fd < 0) return -1;
  struct stat info;
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  if (size) *size = RegularFileSize(info);
  return fd;
}

// The DOS path split before its last component: "DIR\*.FLO" gives "DIR\" and
// "*.FLO", "C:*.*" gives "C:" and "*.*".
std::size_t NamePartStart(std::string_view dosPath) {
  for (std::size_t i = dosPath.size(); i > 0; --i)
    if (IsDosSeparator(dosPath[i - 1])) return i;
  if (dosPath.size() >= 2 && dosPath[1] == ':') return 2;
  return 0;
}

// One operation for the directory index (see BeginOperation).
class IndexOperation {
 public:
  explicit IndexOperation(DirectoryIndex& index) : index_(index) { index_.BeginOperation(); }
  ~IndexOperation() { index_.EndOperation(); }
  IndexOperation(const IndexOperation&) = delete;
  IndexOperation& operator=(const IndexOperation&) = delete;

 private:
  DirectoryIndex& index_;
};

bool ListsDirectories(SearchKind kind) {
  return kind == SearchKind::AnyAttributes || kind == SearchKind::AnyNames;
}

}  // namespace

std::string PosixFileSystem::HostPath(std::string_view dosPath) {
  directories_.BeginMapping();
  std::string host = MapDosPath(
      dosPath, [this](char drive) { return env_.Get(std::string("TALVO_DRIVE_") + drive); },
      directories_, workingDirectory_);
  directories_.EndMapping();
  return host;
}

bool PosixFileSystem::StatMapped(const std::string& hostPath, struct stat& info, bool kindOnly) {
  if (!Nameable(hostPath)) return false;
  bool found = false;
  bool kindOnlyKnown = false;
  if (directories_.Recall(hostPath, found, info, kindOnlyKnown) && (kindOnly || !kindOnlyKnown))
    return found;
  found = ::stat(hostPath.c_str(), &info) == 0;
  HostDirectoryIndex().Remember(hostPath, found, info);
  return found;
}

int PosixFileSystem::OpenMappedForReading(const std::string& hostPath, std::int64_t* size) {
  bool found = false;
  bool kindOnly = false;
  struct stat info;
  if (!Nameable(hostPath) || !directories_.Recall(hostPath, found, info, kindOnly))
    return OpenForReading(hostPath, size);
  // The mapping has just looked at the entry.
  if (!found || S_ISDIR(info.st_mode)) return -1;
  if (!kindOnly) {
    if (size) *size = RegularFileSize(info);
    return OpenFile(hostPath, O_RDONLY);
  }
  // A regular file by the batch's listing: no wait should it be another
  // kind by now. A whole read looks at it, and the look is remembered.
  const int fd = OpenFile(hostPath, O_RDONLY | O_NONBLOCK);
  if (fd < 0 || !size) return fd;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  HostDirectoryIndex().Remember(hostPath, true, info);
  *size = RegularFileSize(info);
  return fd;
}

std::string PosixFileSystem::CurrentHostDirectory() const {
  return workingDirectory_.empty() ? std::string(".") : workingDirectory_;
}

bool PosixFileSystem::FileExists(std::string_view path) {
  struct stat info;
  return StatMapped(HostPath(path), info, /*kindOnly=*/true) && S_ISREG(info.st_mode);
}

bool PosixFileSystem::DirectoryExists(std::string_view path) {
  struct stat info;
  return StatMapped(HostPath(path), info, /*kindOnly=*/true) && S_ISDIR(info.st_mode);
}

bool PosixFileSystem::IsReadOnly(std::string_view path) {
  struct stat info;
  return StatMapped(HostPath(path), info) && S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0;
}

std::int64_t PosixFileSystem::FileSize(std::string_view path) {
  struct stat info;
  if (!StatMapped(HostPath(path), info) || !S_ISREG(info.st_mode)) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

bool PosixFileSystem::ReadableByOthers(std::string_view path) {
  struct stat info;
  return StatPath(HostPath(path), info) && (info.st_mode & (S_IRGRP | S_IROTH)) != 0;
}

std::vector<FoundEntry> PosixFileSystem::Search(std::string_view pattern, SearchKind kind) {
  std::vector<FoundEntry> found;
  const std::size_t nameStart = NamePartStart(pattern);
  const std::string_view namePattern = pattern.substr(nameStart);
  if (namePattern.empty()) return found;
  const std::string_view dirText = pattern.substr(0, nameStart);
  if (!HasWildcards(namePattern)) {
    // One name: looked up as a path, without reading the whole directory.
    const std::string host = HostPath(pattern);
    const std::string name = HostBaseNameOf(host);
    struct stat info;
    if (!MatchesWildcard(name, namePattern) || !StatMapped(host, info)) return found;
    const bool isDirectory = S_ISDIR(info.st_mode);
    if (!S_ISREG(info.st_mode) && !(isDirectory && ListsDirectories(kind))) return found;
    FoundEntry result;
    result.name = name;
    result.isDirectory = isDirectory;
    result.isHidden = name.front() == '.';
    result.isLink = IsLink(host);
    result.size = isDirectory ? 0 : static_cast<std::uint64_t>(info.st_size);
    result.isExecutable = !isDirectory && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
    found.push_back(std::move(result));
    return found;
  }
  const std::string hostDir = dirText.empty() ? CurrentHostDirectory() : HostPath(dirText);

  DIR* dir = Nameable(hostDir) ? ::opendir(hostDir.c_str()) : nullptr;
  if (!dir) return found;
  // The names read here serve the lookups by name that may follow.
  DirectoryIndex& names = HostDirectoryIndex();
  struct stat before;
  const bool offering = names.Wants(hostDir, before);
  DirectoryIndex::Offer offer;
  const WildcardPattern matching(namePattern);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (offering) offer.Add(name, entry->d_type);
    if (!matching.Matches(name)) continue;
    const bool namesOnly = kind == SearchKind::OrdinaryFileNames || kind == SearchKind::AnyNames;
    if (namesOnly && (entry->d_type == DT_REG ||
                      (entry->d_type == DT_DIR && kind == SearchKind::AnyNames))) {
      FoundEntry result;
      result.name = name;
      result.isDirectory = entry->d_type == DT_DIR;
      result.isHidden = name.front() == '.';
      found.push_back(std::move(result));
      continue;
    }
    // Looked at through the open directory: the host need not walk the path
    // again for every entry.
    struct stat info;
    if (::fstatat(::dirfd(dir), name.c_str(), &info, 0) != 0) continue;
    const bool isDirectory = S_ISDIR(info.st_mode);
    if (!S_ISREG(info.st_mode) && !(isDirectory && ListsDirectories(kind))) continue;
    FoundEntry result;
    result.name = name;
    result.isDirectory = isDirectory;
    result.isHidden = name.front() == '.';
    result.isLink = entry->d_type == DT_LNK || (entry->d_type == DT_UNKNOWN && IsLink(JoinHostPath(hostDir, name)));
    result.size = isDirectory ? 0 : static_cast<std::uint64_t>(info.st_size);
    result.isExecutable = !isDirectory && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
    found.push_back(std::move(result));
  }
  ::closedir(dir);
  if (offering) names.Keep(hostDir, before, std::move(offer));

  std::vector<std::pair<std::string, std::size_t>> order;
  for (std::size_t i = 0; i < found.size(); ++i) {
    std::string key = found[i].name;
    for (char& c : key)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    order.emplace_back(std::move(key), i);
  }
  std::sort(order.begin(), order.end(), [&found](const auto& a, const auto& b) {
    const int upper = a.first.compare(b.first);
    if (upper != 0) return upper < 0;
    return found[a.second].name < found[b.second].name;
  });
  std::vector<FoundEntry> sorted;
  sorted.reserve(found.size());
  for (const auto& [key, index] : order) sorted.push_back(std::move(found[index]));
  return sorted;
}

std::unique_ptr<TextReader> PosixFileSystem::OpenText(std::string_view path) {
  const int fd = OpenMappedForReading(HostPath(path));
  if (fd < 0) return nullptr;
  return std::make_unique<FdTextReader>(fd);
}

bool PosixFileSystem::ReadFile(std::string_view path, std::string& bytes) {
  bytes.clear();
  std::int64_t size = -1;
  const int fd = OpenMappedForReading(HostPath(path), &size);
  if (fd < 0) return false;
  char chunk[64 * 1024];
  bool good = true;
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got > 0) {
      bytes.append(chunk, static_cast<std::size_t>(got));
      // A short read of a regular file that has given all the bytes it had
      // when it was looked at is its end: no read more to be told so.
      if (static_cast<std::size_t>(got) < sizeof chunk && size >= 0 &&
          bytes.size() >= static_cast<std::uint64_t>(size))
        break;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    good = got == 0;
    break;
  }
  ::close(fd);
  if (!good) bytes.clear();
  return good;
}

std::unique_ptr<FileWriter> PosixFileSystem::Create(std::string_view path, FileMode mode) {
  const std::string host = HostPath(path);
  const mode_t permissions = mode == FileMode::OwnerOnly ? OwnerOnlyMode : NormalMode;
  const auto change = HostDirectoryIndex().BeforeChange(host);
  // A scratch file or the log that is a symbolic link is not written through.
  const int fd = OpenFile(host, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, permissions);
  HostDirectoryIndex().AfterChange(change, fd >= 0 ? HostBaseNameOf(host) : "", "");
  if (fd < 0) return nullptr;
  // An existing file keeps its mode on truncation; a password file must not.
  if (mode == FileMode::OwnerOnly && ::fchmod(fd, OwnerOnlyMode) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FdFileWriter>(fd);
}

std::unique_ptr<FileWriter> PosixFileSystem::Append(std::string_view path) {
  const std::string host = HostPath(path);
  struct stat info;
  if (!StatMapped(host, info) || !S_ISREG(info.st_mode)) return nullptr;
  const int fd = OpenFile(host, O_WRONLY | O_APPEND | O_NOFOLLOW);
  if (fd < 0) return nullptr;
  return std::make_unique<FdFileWriter>(fd);
}

std::unique_ptr<FileReplacement> PosixFileSystem::Replace(std::string_view path, FileMode mode) {
  const std::string target = HostPath(path);
  struct stat existing;
  const bool exists = StatMapped(target, existing);
  return ReplaceHostFile(target, mode, exists ? &existing : nullptr);
}

std::unique_ptr<FileReplacement> PosixFileSystem::ReplaceHostFile(const std::string& target,
                                                                 FileMode mode,
                                                                 const struct stat* found) {
  struct stat existing;
  const bool exists = found ? (existing = *found, true) : StatPath(target, existing);
  if (exists && S_ISDIR(existing.st_mode)) return nullptr;
  const mode_t permissions = mode == FileMode::OwnerOnly ? OwnerOnlyMode : NormalMode;

  // A hidden name that no 8.3 search can match, unique in the directory.
  static unsigned counter = 0;
  const std::string prefix =
      JoinHostPath(HostDirectoryOf(target), "." + HostBaseNameOf(target) + "." +
                                            std::to_string(ProcessId()) + ".");
  std::string tempPath;
  int fd = -1;
  const auto change = HostDirectoryIndex().BeforeChange(target, /*lasting=*/true);
  // An unnamed file where the host has them, so that a run broken off while
  // a batch of replacements is written leaves none of them behind.
  static const bool unnamedLinkable = ::access("/proc/self/fd", X_OK) == 0;
  if (unnamedLinkable && Nameable(target)) {
    fd = OpenFile(HostDirectoryOf(target), O_WRONLY | O_TMPFILE, permissions);
  }
  const bool unnamed = fd >= 0;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tempPath = prefix + std::to_string(++counter) + ".tmp";
    fd = OpenFile(tempPath, O_WRONLY | O_CREAT | O_EXCL, permissions);
    if (fd < 0 && errno != EEXIST) break;
  }
  // The listing is brought up to date when the replacement ends (commit or
  // not): the temporary file and the rename are one change of the directory.
  if (fd < 0) {
    HostDirectoryIndex().AfterChange(change, "", "");
    return nullptr;
  }
  // A rewritten file keeps the mode it had, unless it is to be private.
  const mode_t finalMode = (mode == FileMode::Normal && exists)
                               ? (existing.st_mode & 07777)
                               : permissions;
  // A new file that got the mode already needs no change.
  const bool modeRight = mode == FileMode::Normal && finalMode == CreatedNormalMode();
  if ((mode == FileMode::OwnerOnly || exists) && !modeRight && ::fchmod(fd, finalMode) != 0) {
    ::close(fd);
    if (!unnamed) ::unlink(tempPath.c_str());
    HostDirectoryIndex().AfterChange(change, "", "");
    return nullptr;
  }
  if (unnamed) return FdFileReplacement::Unnamed(fd, prefix, target, change);
  return std::make_unique<FdFileReplacement>(fd, tempPath, target, change);
}

bool PosixFileSystem::FlushDirectoriesOf(const std::vector<std::string>& paths) {
  // The DOS directories are told apart first, so that each is looked up
  // on the host once, not once for every file in it.
  std::vector<std::string> dirs;
  for (const std::string& path : paths) {
    std::size_t end = path.size();
    while (end > 0 && !IsDosSeparator(path[end - 1]) && path[end - 1] != ':') --end;
    std::string dir = path.substr(0, end);
    if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(std::move(dir));
  }
  bool flushed = true;
  for (const std::string& dir : dirs) {
    // A path without a directory is in the current one.
    const int fd = OpenFile(HostPath(dir.empty() ? "." : dir), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
      flushed = false;
      continue;
    }
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) flushed = false;
    ::close(fd);
  }
  return flushed;
}

void PosixFileSystem::BeginBatch() { HostDirectoryIndex().BeginBatch(); }

void PosixFileSystem::EndBatch() { HostDirectoryIndex().EndBatch(); }

bool PosixFileSystem::Rename(std::string_view from, std::string_view to, bool replaceExisting) {
  DirectoryIndex& index = HostDirectoryIndex();
  const IndexOperation operation(index);
  const std::string hostFrom = HostPath(from);
  const std::string hostTo = HostPath(to);
  struct stat info;
  if (!Nameable(hostFrom) || !Nameable(hostTo)) return false;
  const auto fromChange = index.BeforeChange(hostFrom);
  const auto toChange = HostDirectoryOf(hostTo) == fromChange.dir ? fromChange
                                                                  : index.BeforeChange(hostTo);
  const bool renamed = replaceExisting ? ::rename(hostFrom.c_str(), hostTo.c_str()) == 0
                                       : RenameNoReplace(hostFrom, hostTo);
  if (renamed) {
    if (fromChange.dir == toChange.dir) {
      index.AfterChange(fromChange, HostBaseNameOf(hostTo), HostBaseNameOf(hostFrom));
    } else {
      index.AfterChange(fromChange, "", HostBaseNameOf(hostFrom));
      index.AfterChange(toChange, HostBaseNameOf(hostTo), "");
    }
    return true;
  }
  // Two directories of one DOS drive may lie on different host file systems;
  // a file is then moved by copying it.
  if (errno != EXDEV || ::lstat(hostFrom.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return false;
  if (!replaceExisting && ::lstat(hostTo.c_str(), &info) == 0) return false;
  if (!CopyHostFile(hostFrom, hostTo)) return false;
  const auto change = index.BeforeChange(hostFrom);
  const bool unlinked = ::unlink(hostFrom.c_str()) == 0;
  index.AfterChange(change, "", unlinked ? HostBaseNameOf(hostFrom) : "");
  return unlinked;
}

bool PosixFileSystem::Delete(std::string_view path) {
  const std::string host = HostPath(path);
  struct stat info;
  if (!Nameable(host)) return false;
  if (::lstat(host.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  const auto change = HostDirectoryIndex().BeforeChange(host);
  const bool unlinked = ::unlink(host.c_str()) == 0;
  HostDirectoryIndex().AfterChange(change, "", unlinked ? HostBaseNameOf(host) : "");
  return unlinked;
}

bool PosixFileSystem::CopyFile(std::string_view from, std::string_view to) {
  return CopyHostFile(HostPath(from), HostPath(to));
}

bool PosixFileSystem::CopyHostFile(const std::string& from, const std::string& to) {
  const int fd = OpenForReading(from);
  if (fd < 0) return false;
  std::unique_ptr<FileReplacement> target = ReplaceHostFile(to, FileMode::Normal, nullptr);
  bool good = target != nullptr;
  char chunk[64 * 1024];
  while (good) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      good = got == 0;
      break;
    }
    good = target->Write(std::string_view(chunk, static_cast<std::size_t>(got)));
  }
  ::close(fd);
  return good && target->Commit();
}

bool PosixFileSystem::MakeDirectory(std::string_view path) {
  const std::string host = HostPath(path);
  if (!Nameable(host)) return false;
  const auto change = HostDirectoryIndex().BeforeChange(host);
  const bool made = ::mkdir(host.c_str(), 0777) == 0;
  HostDirectoryIndex().AfterChange(change, made ? HostBaseNameOf(host) : "", "");
  return made;
}

bool PosixFileSystem::RemoveDirectory(std::string_view path) {
  const std::string host = HostPath(path);
  if (!Nameable(host)) return false;
  const auto change = HostDirectoryIndex().BeforeChange(host);
  const bool removed = ::rmdir(host.c_str()) == 0;
  HostDirectoryIndex().AfterChange(change, "", removed ? HostBaseNameOf(host) : "");
  return removed;
}

bool PosixFileSystem::ChangeDirectory(std::string_view path) {
  const std::string host = HostPath(path);
  if (!Nameable(host)) return false;
  if (workingDirectory_.empty()) return ::chdir(host.c_str()) == 0;
  // As the process's current directory would be: the directory's own path.
  char* resolved = ::realpath(host.c_str(), nullptr);
  if (!resolved) return false;
  std::string directory = resolved;
  std::free(resolved);
  struct stat info;
  if (!StatPath(directory, info) || !S_ISDIR(info.st_mode) ||
      ::access(directory.c_str(), X_OK) != 0)
    return false;
  workingDirectory_ = std::move(directory);
  return true;
}

std::string PosixFileSystem::CurrentDirectory() {
  if (!workingDirectory_.empty()) return workingDirectory_;
  std::string buffer(4096, '\0');
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      buffer.resize(std::char_traits<char>::length(buffer.data()));
      return buffer;
    }
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
}

std::string PosixFileSystem::DosPathOf(std::string_view hostPath) {
  const auto canonical = [](const std::string& path) {
    char resolved[PATH_MAX];
    return Nameable(path) && ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
  };
  const std::string host = canonical(std::string(hostPath));
  const auto dosForm = [](char drive, std::string_view rest) {
    std::string dos = std::string(1, drive) + ":\\";
    for (char c : rest.substr(rest.starts_with('/') ? 1 : 0)) dos += c == '/' ? '\\' : c;
    return dos;
  };
  char bestDrive = 0;
  std::size_t bestLength = 0;
  char unmapped = 0;
  for (char drive = 'C'; drive != 'B'; drive = drive == 'Z' ? 'A' : static_cast<char>(drive + 1)) {
    const std::string value = env_.Get(std::string("TALVO_DRIVE_") + drive);
    if (value.empty()) {
      if (!unmapped) unmapped = drive;
      continue;
    }
    const std::string root = canonical(value);
    const bool holds = root == "/" || host == root || host.starts_with(root + "/");
    if (holds && (bestDrive == 0 || root.size() > bestLength)) {
      bestDrive = drive;
      bestLength = root == "/" ? 0 : root.size();
    }
  }
  if (bestDrive) return dosForm(bestDrive, std::string_view(host).substr(bestLength));
  if (unmapped && host.starts_with('/')) return dosForm(unmapped, host);
  return FileSystem::DosPathOf(host);
}

DriveSpace PosixFileSystem::CurrentDriveSpace() {
  DriveSpace space;
  struct statvfs info;
  if (::statvfs(CurrentHostDirectory().c_str(), &info) != 0) return space;
  space.freeBytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
  space.totalBytes = static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize;
  return space;
}

}  // namespace talvo
