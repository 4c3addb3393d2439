#include "platform/posix_directories.h"

#include "platform/directory_index.h"

namespace talvo {

bool PosixDirectories::Exists(const std::string& hostPath) {
  if (mapping_ && !lastPath_.empty() && hostPath == lastPath_) return lastFound_;
  // Within a batch a path is looked at once, until this process changes it.
  DirectoryIndex& index = HostDirectoryIndex();
  lastKindOnly_ = false;
  if (!index.Remembered(hostPath, lastFound_, lastInfo_, lastKindOnly_)) {
    // A name the batch's listing of the directory does not hold is not
    // there; one it holds as a regular file is, and the kind is all that is
    // known of it. Asking the listing again costs no more than remembering.
    bool listed = true;
    bool regular = false;
    if (index.ListedInBatch(hostPath, listed, regular) && (!listed || regular)) {
      lastFound_ = listed;
      lastInfo_ = {};
      lastInfo_.st_mode = listed ? S_IFREG : 0;
      lastKindOnly_ = listed;
    } else {
      lastFound_ = ::stat(hostPath.c_str(), &lastInfo_) == 0;
      index.Remember(hostPath, lastFound_, lastInfo_);
    }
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

bool PosixDirectories::Recall(const std::string& hostPath, bool& found, struct stat& info,
                              bool& kindOnly) {
  if (mapping_ || lastPath_.empty() || hostPath != lastPath_) return false;
  found = lastFound_;
  info = lastInfo_;
  kindOnly = lastKindOnly_;
  lastPath_.clear();
  return true;
}

}  // namespace talvo
