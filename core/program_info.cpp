#include "core/program_info.h"

namespace talvo {

std::string SuiteTitle(std::string_view utility) {
  return "TALVO V.E.L.D.O. " + std::string(utility);
}

std::string VersionedTitle(std::string_view utility) {
  return SuiteTitle(utility) + " - Version " + std::string(SuiteVersion);
}

void WriteTitleBanner(Console& console, std::string_view utility) {
  console.WriteLine();
  console.WriteLine(VersionedTitle(utility));
  console.WriteLine();
}

}  // namespace talvo
