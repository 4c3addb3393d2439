#include "platform/posix_directories.h"

#include "platform/directory_index.h"

namespace talvo {

bool PosixDirectories::Exists(const std::string& hostPath) {
  if (mapping_ && !lastPath_.empty() && hostPath == lastPath_) return lastFound_;
  // Within a batch a path is looked at once, until this process changes it.
  DirectoryIndex& index = HostDirectoryIndex();
  if (!index.Remembered(hostPath, lastFound_, lastInfo_)) {
    // A name the batch's listing of the directory does not hold is not there.
    bool listed = true;
    if (index.ListedInBatch(hostPath, listed) && !listed) {
      lastFound_ = false;
      lastInfo_ = {};
    } else {
      lastFound_ = ::stat(hostPath.c_str(), &lastInfo_) == 0;
    }
    index.Remember(hostPath, lastFound_, lastInfo_);
  }
  lastPath_ = hostPath;
  return lastFound_;
}

std::string PosixDirectories::FindIgnoringCase(const std::string& hostDir,
                                               std::string_view name) {
  const std::string dir = hostDir.empty() ? std::string(".") : hostDir;
  // The usual case: the name exists exactly as given, and no listing is needed.
  if (Exists(JoinHostPath(dir, name))) return std::string(name);
  return HostDirectoryIndex().FindIgnoringCase(dir, name);
}

bool PosixDirectories::Recall(const std::string& hostPath, bool& found, struct stat& info) {
  if (mapping_ || lastPath_.empty() || hostPath != lastPath_) return false;
  found = lastFound_;
  info = lastInfo_;
  lastPath_.clear();
  return true;
}

}  // namespace talvo
