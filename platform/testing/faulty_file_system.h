#pragma once
// A file system for tests that passes everything on to another one, but can
// be made to fail: a disk that fills up after a number of bytes, and paths
// that cannot be written. Tests use it to show that a failed write loses
// nothing.

#include <cstdint>
#include <set>
#include <string>

#include "platform/file_system.h"

namespace talvo {

class FaultyFileSystem : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

  // After this many more bytes every write fails (the part of a write that
  // still fits is written). ClearByteBudget lifts the limit.
  void SetByteBudget(std::uint64_t bytes);
  void ClearByteBudget();
  std::uint64_t bytesWritten() const { return written_; }

  // Creating, replacing, appending to, renaming (from or to), deleting or
  // copying onto this path fails; a directory path ("." too) covers
  // everything in it.
  void MakeNotWritable(std::string_view path);
  void MakeWritable(std::string_view path);
  // Commit of every replacement fails (the rename is refused).
  void SetCommitsFail(bool fail) { commitsFail_ = fail; }

  std::string HostPath(std::string_view dosPath) override { return inner_.HostPath(dosPath); }
  bool FileExists(std::string_view path) override { return inner_.FileExists(path); }
  bool DirectoryExists(std::string_view path) override { return inner_.DirectoryExists(path); }
  std::int64_t FileSize(std::string_view path) override { return inner_.FileSize(path); }
  bool ReadableByOthers(std::string_view path) override { return inner_.ReadableByOthers(path); }
  bool IsReadOnly(std::string_view path) override { return inner_.IsReadOnly(path); }
  std::vector<FoundEntry> Search(std::string_view pattern, SearchKind kind) override {
    return inner_.Search(pattern, kind);
  }
  std::unique_ptr<TextReader> OpenText(std::string_view path) override {
    return inner_.OpenText(path);
  }
  bool ReadFile(std::string_view path, std::string& bytes) override {
    return inner_.ReadFile(path, bytes);
  }
  std::unique_ptr<FileWriter> Create(std::string_view path, FileMode mode = FileMode::Normal) override;
  std::unique_ptr<FileWriter> Append(std::string_view path) override;
  std::unique_ptr<FileReplacement> Replace(std::string_view path, FileMode mode = FileMode::Normal) override;
  bool Rename(std::string_view from, std::string_view to, bool replaceExisting = false) override;
  bool Delete(std::string_view path) override;
  bool FlushDirectoriesOf(const std::vector<std::string>& paths) override {
    return inner_.FlushDirectoriesOf(paths);
  }
  void BeginBatch() override { inner_.BeginBatch(); }
  void EndBatch() override { inner_.EndBatch(); }
  bool CopyFile(std::string_view from, std::string_view to) override;
  bool MakeDirectory(std::string_view path) override;
  bool RemoveDirectory(std::string_view path) override;
  bool ChangeDirectory(std::string_view path) override { return inner_.ChangeDirectory(path); }
  std::string CurrentDirectory() override { return inner_.CurrentDirectory(); }
  DriveSpace CurrentDriveSpace() override { return inner_.CurrentDriveSpace(); }
  std::string DosPathOf(std::string_view hostPath) override { return inner_.DosPathOf(hostPath); }

  // Used by the writers it hands out: how many of these bytes may still be
  // written (all of them while there is no budget).
  std::size_t Allow(std::size_t bytes);
  bool commitsFail() const { return commitsFail_; }

 private:
  bool Writable(std::string_view path);
  // The host path, absolute and without "." or ".." components.
  std::string AbsolutePath(std::string_view path);

  FileSystem& inner_;
  bool limited_ = false;
  std::uint64_t budget_ = 0;
  std::uint64_t written_ = 0;
  std::set<std::string> notWritable_;  // absolute host paths
  bool commitsFail_ = false;
};

}  // namespace talvo
