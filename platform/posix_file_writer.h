#pragma once
// Writers onto host file descriptors: a plain file writer and the atomic
// replacement of a file through a temporary file in the same directory.

#include <memory>
#include <string>
#include <string_view>

#include "platform/directory_index.h"
#include "platform/file_system.h"

namespace talvo {

// Renames a host file without replacing an existing target, in one step:
// renameat2 with RENAME_NOREPLACE, or where the file system lacks it, a hard
// link under the new name (which fails when the name exists) and the removal
// of the old one. False when the target exists or the rename fails.
bool RenameNoReplace(const std::string& from, const std::string& to);

// Buffered output to a file descriptor that remembers any failure.
class FdSink {
 public:
  explicit FdSink(int fd);
  ~FdSink();
  FdSink(const FdSink&) = delete;
  FdSink& operator=(const FdSink&) = delete;

  bool Write(std::string_view bytes);
  bool Flush();
  bool Sync();   // flushes and asks the host to put the data on disk
  bool Close();  // flushes and closes; false when anything failed
  bool Failed() const { return failed_; }
  int Fd() const { return fd_; }

 private:
  bool Usable();
  bool WriteOut(std::string_view bytes);

  int fd_;
  bool failed_ = false;
  std::string buffer_;
};

class FdFileWriter : public FileWriter {
 public:
  explicit FdFileWriter(int fd) : sink_(fd) {}
  bool Write(std::string_view bytes) override { return sink_.Write(bytes); }
  bool Flush() override { return sink_.Flush(); }
  bool Sync() override { return sink_.Sync(); }
  bool Close() override { return sink_.Close(); }
  bool Failed() const override { return sink_.Failed(); }

 private:
  FdSink sink_;
};

class FdFileReplacement : public FileReplacement {
 public:
  // fd is open on tempPath, which Commit renames to targetPath. change is
  // the directory index's bracket opened before the temporary file was made:
  // the replacement is one change of the directory, closed by the commit.
  FdFileReplacement(int fd, std::string tempPath, std::string targetPath,
                    DirectoryIndex::Change change);
  // fd is an unnamed file in targetPath's directory (O_TMPFILE): a run
  // broken off before the commit leaves nothing behind. The commit links it
  // under a hidden name starting with linkPrefix and renames that over the
  // target, or links it as the target itself when none may be replaced.
  static std::unique_ptr<FdFileReplacement> Unnamed(int fd, std::string linkPrefix,
                                                    std::string targetPath,
                                                    DirectoryIndex::Change change);
  ~FdFileReplacement() override;

  bool Write(std::string_view bytes) override { return sink_.Write(bytes); }
  bool Flush() override { return sink_.Flush(); }
  bool Sync() override { return sink_.Sync(); }
  // Puts the data on disk and closes the temporary file (an unnamed one stays
  // open until the commit names it); the target is only replaced by Commit,
  // so a batch of replacements can be put on disk first and renamed after.
  bool Close() override;
  bool Failed() const override { return sink_.Failed(); }
  bool Commit() override;
  bool CommitNew() override;

 private:
  bool CommitBy(bool replaceExisting);
  bool LinkUnnamed(bool replaceExisting);

  FdSink sink_;
  std::string tempPath_;
  std::string targetPath_;
  DirectoryIndex::Change change_;
  bool closed_ = false;
  bool closedWell_ = false;
  bool committed_ = false;
  bool unnamed_ = false;  // tempPath_ is a prefix of the name linked at the commit
};

}  // namespace talvo
