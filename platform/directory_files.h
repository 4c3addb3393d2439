#pragma once
// The files of one directory, for a program that makes or renames many files
// in a directory that may hold thousands: the directory is looked up once,
// and the names within it are taken as given, without the case-insensitive
// lookup of every DOS path. The letter-case rule still holds: a name that is
// there in another letter case counts as taken.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace talvo {

class DirectoryFiles {
 public:
  virtual ~DirectoryFiles() = default;

  // True when an entry of any kind has the name in some letter case. A name
  // of few letters is looked at in each of its letter-case forms, so that
  // asking about a few new names does not read a large directory.
  virtual bool Taken(std::string_view name) = 0;

  // A new file of the name, written whole before CommitNew puts it in place
  // (see FileSystem::Replace); nullptr when it cannot be started. Ask Taken
  // first: CommitNew itself only refuses a name that exists as given.
  virtual std::unique_ptr<FileReplacement> CreateNew(std::string_view name) = 0;

  // Renames the entry of a name (found in any letter case) to a name that is
  // not taken in any letter case, never replacing anything. Many renames in a
  // row read the directory once.
  virtual bool Rename(std::string_view from, std::string_view to) = 0;

  // Deletes the file of a name (found in any letter case, as a DOS path
  // would be); false when there is none or it cannot be deleted.
  virtual bool Remove(std::string_view name) = 0;

  // Renames each entry (by its name as it is there) to its new name in turn,
  // never replacing anything, for a caller that has just listed the
  // directory under the node lock and knows that no new name is taken in any
  // letter case: no name is looked up first. Stops at the first rename that
  // fails; gives how many were made.
  using Renames = std::vector<std::pair<std::string, std::string>>;
  virtual std::size_t RenameListed(const Renames& renames) = 0;
};

// The same through the file system's own DOS paths ("dir\name"), for file
// systems without a faster way.
class DosPathDirectoryFiles : public DirectoryFiles {
 public:
  DosPathDirectoryFiles(FileSystem& fs, std::string_view directory)
      : fs_(fs), directory_(directory) {}
  bool Taken(std::string_view name) override;
  std::unique_ptr<FileReplacement> CreateNew(std::string_view name) override;
  bool Rename(std::string_view from, std::string_view to) override;
  bool Remove(std::string_view name) override;
  std::size_t RenameListed(const Renames& renames) override;

 private:
  std::string PathOf(std::string_view name) const;

  FileSystem& fs_;
  std::string directory_;
};

// True when a name can only be a name within a directory: not empty, no
// separator, no NUL.
bool IsPlainName(std::string_view name);

}  // namespace talvo
