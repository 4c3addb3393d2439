#include "platform/posix_directories.h"

#include <sys/stat.h>

#include "platform/directory_index.h"

namespace talvo {

bool PosixDirectories::Exists(const std::string& hostPath) {
  struct stat info;
  return ::stat(hostPath.c_str(), &info) == 0;
}

std::string PosixDirectories::FindIgnoringCase(const std::string& hostDir,
                                               std::string_view name) {
  const std::string dir = hostDir.empty() ? std::string(".") : hostDir;
  // The usual case: the name exists exactly as given, and no listing is needed.
  if (Exists(JoinHostPath(dir, name))) return std::string(name);
  return HostDirectoryIndex().FindIgnoringCase(dir, name);
}

}  // namespace talvo
