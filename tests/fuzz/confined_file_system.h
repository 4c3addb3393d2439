#pragma once
// A file system that keeps a fuzz target inside its own directory. Control
// files and messages name paths freely ("..\..\ETC\X", "C:\"), and the
// targets run the programs' writers on them; every operation on a path that
// lies outside the root fails here as it would on a missing file or a
// write-protected disk, so no input can touch the rest of the host.

#include <string>

#include "platform/file_system.h"

namespace talvo::fuzz {

class ConfinedFileSystem : public FileSystem {
 public:
  // root: an absolute host directory without trailing "/", not "/" itself.
  ConfinedFileSystem(FileSystem& inner, std::string root);

  std::string HostPath(std::string_view dosPath) override { return inner_.HostPath(dosPath); }
  bool FileExists(std::string_view path) override;
  bool DirectoryExists(std::string_view path) override;
  std::int64_t FileSize(std::string_view path) override;
  bool ReadableByOthers(std::string_view path) override;
  std::vector<FoundEntry> Search(std::string_view pattern, SearchKind kind) override;
  std::unique_ptr<TextReader> OpenText(std::string_view path) override;
  bool ReadFile(std::string_view path, std::string& bytes) override;
  std::unique_ptr<FileWriter> Create(std::string_view path, FileMode mode = FileMode::Normal) override;
  std::unique_ptr<FileWriter> Append(std::string_view path) override;
  std::unique_ptr<FileReplacement> Replace(std::string_view path,
                                           FileMode mode = FileMode::Normal) override;
  bool Rename(std::string_view from, std::string_view to, bool replaceExisting = false) override;
  bool Delete(std::string_view path) override;
  bool CopyFile(std::string_view from, std::string_view to) override;
  bool MakeDirectory(std::string_view path) override;
  bool RemoveDirectory(std::string_view path) override;
  bool ChangeDirectory(std::string_view path) override;
  std::string CurrentDirectory() override { return inner_.CurrentDirectory(); }
  DriveSpace CurrentDriveSpace() override { return inner_.CurrentDriveSpace(); }

  // True when the DOS path names something below the root (or, when
  // rootToo, the root itself: it may be read but not removed or renamed).
  bool Inside(std::string_view dosPath, bool rootToo = false);

 private:
  FileSystem& inner_;
  std::string root_;
};

}  // namespace talvo::fuzz
