#include "core/control_file.h"

#include <string>

namespace talvo {

std::unique_ptr<TextReader> OpenControlFile(Host& host, std::string_view programName) {
  const std::string name(programName);
  if (auto file = host.fs.OpenText(name + ".CFG")) return file;
  return host.fs.OpenText(name + ".CTL");
}

}  // namespace talvo
