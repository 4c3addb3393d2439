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

bool IsSuiteProgram(std::string_view dosName) {
  static constexpr std::string_view programs[] = {
      "TALVORM", "TALVOU",   "TALVOEX",  "TALVOARC", "TALVOLIB", "TALVOEDT",
      "TALVORTE", "TALVOCON", "TALVOPAC", "TALVOEVT", "TALVOMDM", "TALVOSET"};
  std::string upper = UpperCase(dosName);
  if (upper.ends_with(".EXE") || upper.ends_with(".COM")) upper.resize(upper.size() - 4);
  for (const std::string_view program : programs)
    if (upper == program) return true;
  return false;
}

}  // namespace talvo
