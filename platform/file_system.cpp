#include "platform/file_system.h"

#include "platform/commands.h"
#include "platform/dos_path.h"
#include "platform/posix_file_system.h"

namespace talvo {

FileSystem& HostFileSystem() {
  static PosixFileSystem fileSystem(HostEnvironment());
  return fileSystem;
}

bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && IsDosSeparator(path.back());
}

}  // namespace talvo
