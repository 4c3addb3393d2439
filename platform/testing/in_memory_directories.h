#pragma once
// Host directories held in memory, for testing how DOS paths are mapped
// without a disk: the absolute host paths that exist, and directories that
// cannot be read (their entries are found only by their exact names). The
// current directory "." exists and is empty.

#include <set>
#include <string>
#include <string_view>

#include "platform/dos_path.h"

namespace talvo {

class InMemoryDirectories : public HostDirectories {
 public:
  // Adds a host path ("/srv/Talvo/mail/12345.flo") and every directory above it.
  void Add(const std::string& hostPath);
  void MakeUnreadable(const std::string& hostDir) { unreadable_.insert(hostDir); }

  bool Exists(const std::string& hostPath) override;
  std::string FindIgnoringCase(const std::string& hostDir, std::string_view name) override;

  // How many times a directory had to be listed.
  int listings() const { return listings_; }

 private:
  std::set<std::string> paths_;
  std::set<std::string> unreadable_;
  int listings_ = 0;
};

}  // namespace talvo
