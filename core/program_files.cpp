#include "core/program_files.h"

#include "core/text.h"

namespace talvo {

bool ProgramFilePresent(Host& host, std::string_view dosName) {
  if (host.fs.FileExists(dosName)) return true;
  const std::string upper = UpperCase(dosName);
  if (upper.size() > 4 && (upper.ends_with(".EXE") || upper.ends_with(".COM")))
    return host.fs.FileExists(dosName.substr(0, dosName.size() - 4));
  return false;
}

}  // namespace talvo
