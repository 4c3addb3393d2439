#include "compress/pack_run.h"

#include "platform/file_system.h"

namespace talvo::compress {

std::string PackRun::StartDirectoryPath(std::string_view name) const {
  // A root already ends in its separator; no second one is added.
  if (EndsWithSeparator(startDirectoryText)) return startDirectoryText + std::string(name);
  return startDirectoryText + "\\" + std::string(name);
}

}  // namespace talvo::compress
