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

FdSink::FdSink(int fd) : fd_(fd) { buffer_.reserve(BufferSize); }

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

FdFileReplacement::~FdFileReplacement() {
  if (committed_) return;
  sink_.Close();
  // The temporary file goes; the directory is as it was before.
  ::unlink(tempPath_.c_str());
  HostDirectoryIndex().AfterChange(change_, "", HostBaseNameOf(tempPath_));
}

bool FdFileReplacement::Close() {
  if (!closed_) {
    closed_ = true;
    const bool synced = sink_.Sync();
    closedWell_ = sink_.Close() && synced;
  }
  return closedWell_;
}

bool FdFileReplacement::Commit() { return CommitBy(true); }

bool FdFileReplacement::CommitNew() { return CommitBy(false); }

bool FdFileReplacement::CommitBy(bool replaceExisting) {
  if (committed_ || !Close()) return false;
  DirectoryIndex& index = HostDirectoryIndex();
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
