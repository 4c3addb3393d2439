#include "platform/posix_file_writer.h"

#include "platform/directory_index.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace talvo {

namespace {
constexpr std::size_t BufferSize = 16 * 1024;
}

// The buffer grows with what is written: most files replaced are a line or
// two, and a batch holds many open at once.
FdSink::FdSink(int fd) : fd_(fd) {}

FdSink::~FdSink() { Close(); }

bool FdSink::WriteOut(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool FdSink::Usable() {
  // Writing after a failure or after Close fails, and stays failed.
  if (fd_ < 0) failed_ = true;
  return !failed_;
}

bool FdSink::Write(std::string_view bytes) {
  if (!Usable()) return false;
  if (buffer_.size() + bytes.size() <= BufferSize) {
    buffer_.append(bytes);
    return true;
  }
  if (!Flush()) return false;
  if (bytes.size() <= BufferSize) {
    buffer_.append(bytes);
    return true;
  }
  if (!WriteOut(bytes)) failed_ = true;
  return !failed_;
}

bool FdSink::Flush() {
  if (!Usable()) return false;
  if (!WriteOut(buffer_)) failed_ = true;
  buffer_.clear();
  return !failed_;
}

bool FdSink::Sync() {
  if (!Flush()) return false;
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) failed_ = true;
  return !failed_;
}

bool FdSink::Close() {
  if (fd_ < 0) return !failed_;
  if (!failed_) Flush();
  if (::close(fd_) != 0) failed_ = true;
  fd_ = -1;
  return !failed_;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat info;
  if (::lstat(from.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) {
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return false;
  }
  // A directory, or a file system without hard links: renamed when the name
  // is free.
  if (::lstat(to.c_str(), &info) == 0) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

FdFileReplacement::FdFileReplacement(int fd, std::string tempPath, std::string targetPath,
                                     DirectoryIndex::Change change)
    : sink_(fd),
      tempPath_(std::move(tempPath)),
      targetPath_(std::move(targetPath)),
      change_(std::move(change)) {}

std::unique_ptr<FdFileReplacement> FdFileReplacement::Unnamed(int fd, std::string linkPrefix,
                                                             std::string targetPath,
                                                             DirectoryIndex::Change change) {
  auto replacement = std::make_unique<FdFileReplacement>(fd, std::move(linkPrefix),
                                                         std::move(targetPath), std::move(change));
  replacement->unnamed_ = true;
  return replacement;
}

FdFileReplacement::~FdFileReplacement() {
  if (committed_) return;
  sink_.Close();
  if (unnamed_) {
    // The unnamed file goes with its descriptor.
    HostDirectoryIndex().AfterChange(change_, "", "");
    return;
  }
  // The temporary file goes; the directory is as it was before.
  ::unlink(tempPath_.c_str());
  HostDirectoryIndex().AfterChange(change_, "", HostBaseNameOf(tempPath_));
}

bool FdFileReplacement::Close() {
  if (!closed_) {
    closed_ = true;
    const bool synced = sink_.Sync();
    // An unnamed file needs its descriptor to be linked.
    closedWell_ = (unnamed_ || sink_.Close()) && synced;
  }
  return closedWell_;
}

bool FdFileReplacement::Commit() { return CommitBy(true); }

bool FdFileReplacement::CommitNew() { return CommitBy(false); }

bool FdFileReplacement::LinkUnnamed(bool replaceExisting) {
  // The descriptor itself is linked where the host allows it (its own
  // files, since Linux 6.10); elsewhere through its name under /proc, which
  // costs the host a walk of that path.
  static bool byDescriptor = true;
  const int fd = sink_.Fd();
  const auto linkAs = [fd](const std::string& name) {
    if (byDescriptor) {
      if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
      if (errno != ENOENT && errno != EPERM && errno != EINVAL) return false;
      byDescriptor = false;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  };
  // Linked as the target, the file cannot take the place of one there.
  if (!replaceExisting) return linkAs(targetPath_);
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string named = tempPath_ + "l" + std::to_string(++counter) + ".tmp";
    if (!linkAs(named)) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (::rename(named.c_str(), targetPath_.c_str()) == 0) return true;
    ::unlink(named.c_str());
    return false;
  }
  return false;
}

bool FdFileReplacement::CommitBy(bool replaceExisting) {
  if (committed_ || !Close()) return false;
  DirectoryIndex& index = HostDirectoryIndex();
  if (unnamed_) {
    const bool linked = LinkUnnamed(replaceExisting);
    const bool closed = sink_.Close();
    // Either way nothing is left to undo when the replacement ends.
    committed_ = true;
    if (!linked) {
      index.AfterChange(change_, "", "");
      return false;
    }
    index.AfterChange(change_, HostBaseNameOf(targetPath_), "");
    // Linked and named, the data was on disk already; a failing close
    // cannot undo the rename.
    (void)closed;
    return true;
  }
  const bool renamed = replaceExisting ? ::rename(tempPath_.c_str(), targetPath_.c_str()) == 0
                                       : RenameNoReplace(tempPath_, targetPath_);
  // The hidden temporary name is never kept in the listing.
  if (!renamed) {
    index.AfterChange(change_, "", HostBaseNameOf(tempPath_));
    return false;
  }
  index.AfterChange(change_, HostBaseNameOf(targetPath_), HostBaseNameOf(tempPath_));
  committed_ = true;
  return true;
}

}  // namespace talvo
