#pragma once
// The host's own directories for mapping DOS paths: entries are tested with
// stat, and names that are not there as given are looked up in the kept
// listings of the directory index.
//
// The last entry tested is remembered, so that a file operation that has just
// mapped a path can use what the mapping found instead of asking the host
// again (Recall), and a mapping does not test one name twice.

#include <sys/stat.h>

#include <string>

#include "platform/dos_path.h"

namespace talvo {

class PosixDirectories : public HostDirectories {
 public:
  bool Exists(const std::string& hostPath) override;
  std::string FindIgnoringCase(const std::string& hostDir, std::string_view name) override;

  // Brackets the mapping of one path: within it a name is tested once.
  void BeginMapping() {
    lastPath_.clear();
    mapping_ = true;
  }
  void EndMapping() { mapping_ = false; }
  // What the last test of the mapping just ended found about hostPath, when
  // it was the last path tested: true with found and info filled in. With
  // kindOnly set, info holds only the kind of entry (a regular file, as the
  // listing of a batch tells). The memory is used up.
  bool Recall(const std::string& hostPath, bool& found, struct stat& info, bool& kindOnly);

 private:
  bool mapping_ = false;
  std::string lastPath_;
  bool lastFound_ = false;
  bool lastKindOnly_ = false;
  struct stat lastInfo_ {};
};

}  // namespace talvo
