#pragma once
// The host's own directories for mapping DOS paths: entries are tested with
// stat, and names that are not there as given are looked up in the kept
// listings of the directory index.

#include "platform/dos_path.h"

namespace talvo {

class PosixDirectories : public HostDirectories {
 public:
  bool Exists(const std::string& hostPath) override;
  std::string FindIgnoringCase(const std::string& hostDir, std::string_view name) override;
};

}  // namespace talvo
