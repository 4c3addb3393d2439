#pragma once
// The DOS file system of the suite on a POSIX host.

#include <sys/stat.h>

#include <string>

#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/posix_directories.h"

namespace talvo {

class PosixFileSystem : public FileSystem {
 public:
  // Drive letters map through TALVO_DRIVE_X of env. Without a working
  // directory, relative paths and ChangeDirectory are the process's own; with
  // one (an absolute host path), relative paths are taken from it and
  // ChangeDirectory moves it, leaving the process where it is.
  explicit PosixFileSystem(Environment& env, std::string workingDirectory = {})
      : env_(env), workingDirectory_(std::move(workingDirectory)) {}

  std::string HostPath(std::string_view dosPath) override;
  bool FileExists(std::string_view path) override;
  bool DirectoryExists(std::string_view path) override;
  std::int64_t FileSize(std::string_view path) override;
  bool ReadableByOthers(std::string_view path) override;
  bool IsReadOnly(std::string_view path) override;
  std::vector<FoundEntry> Search(std::string_view pattern, SearchKind kind) override;
  std::unique_ptr<TextReader> OpenText(std::string_view path) override;
  bool ReadFile(std::string_view path, std::string& bytes) override;
  std::unique_ptr<FileWriter> Create(std::string_view path, FileMode mode = FileMode::Normal) override;
  std::unique_ptr<FileWriter> Append(std::string_view path) override;
  std::unique_ptr<FileReplacement> Replace(std::string_view path, FileMode mode = FileMode::Normal) override;
  bool Rename(std::string_view from, std::string_view to, bool replaceExisting = false) override;
  bool FlushDirectoriesOf(const std::vector<std::string>& paths) override;
  bool Delete(std::string_view path) override;
  bool CopyFile(std::string_view from, std::string_view to) override;
  bool MakeDirectory(std::string_view path) override;
  bool RemoveDirectory(std::string_view path) override;
  bool ChangeDirectory(std::string_view path) override;
  std::string CurrentDirectory() override;
  DriveSpace CurrentDriveSpace() override;
  std::string DosPathOf(std::string_view hostPath) override;
  // platform/posix_directory_files.cpp
  std::unique_ptr<DirectoryFiles> OpenDirectoryFiles(std::string_view directory) override;

 private:
  friend class PosixDirectoryFiles;
  // found: what is known of the target already (nullptr: it is looked at).
  std::unique_ptr<FileReplacement> ReplaceHostFile(const std::string& target, FileMode mode,
                                                   const struct stat* found);
  // stat of a host path just mapped, using what the mapping found.
  bool StatMapped(const std::string& hostPath, struct stat& info);
  // size: set to the size of a regular file as looked at, else -1.
  int OpenMappedForReading(const std::string& hostPath, std::int64_t* size = nullptr);
  bool CopyHostFile(const std::string& from, const std::string& to);
  // The host directory relative paths start from: "." or the working directory.
  std::string CurrentHostDirectory() const;

  Environment& env_;
  std::string workingDirectory_;
  PosixDirectories directories_;
};

}  // namespace talvo
