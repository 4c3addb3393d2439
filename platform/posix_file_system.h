#pragma once
// The DOS file system of the suite on a POSIX host.

#include "platform/environment.h"
#include "platform/file_system.h"

namespace talvo {

class PosixFileSystem : public FileSystem {
 public:
  // Drive letters map through TALVO_DRIVE_X of env.
  explicit PosixFileSystem(Environment& env) : env_(env) {}

  std::string HostPath(std::string_view dosPath) override;
  bool FileExists(std::string_view path) override;
  bool DirectoryExists(std::string_view path) override;
  std::int64_t FileSize(std::string_view path) override;
  bool ReadableByOthers(std::string_view path) override;
  std::vector<FoundEntry> Search(std::string_view pattern, SearchKind kind) override;
  std::unique_ptr<TextReader> OpenText(std::string_view path) override;
  bool ReadFile(std::string_view path, std::string& bytes) override;
  std::unique_ptr<FileWriter> Create(std::string_view path, FileMode mode = FileMode::Normal) override;
  std::unique_ptr<FileWriter> Append(std::string_view path) override;
  std::unique_ptr<FileReplacement> Replace(std::string_view path, FileMode mode = FileMode::Normal) override;
  bool Rename(std::string_view from, std::string_view to, bool replaceExisting = false) override;
  bool Delete(std::string_view path) override;
  bool CopyFile(std::string_view from, std::string_view to) override;
  bool MakeDirectory(std::string_view path) override;
  bool RemoveDirectory(std::string_view path) override;
  bool ChangeDirectory(std::string_view path) override;
  std::string CurrentDirectory() override;
  DriveSpace CurrentDriveSpace() override;

 private:
  std::unique_ptr<FileReplacement> ReplaceHostFile(const std::string& target, FileMode mode);
  bool CopyHostFile(const std::string& from, const std::string& to);

  Environment& env_;
};

}  // namespace talvo
