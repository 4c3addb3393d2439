#include "remote/caller_names.h"

#include <array>

#include "core/text.h"

namespace talvo::remote {

namespace {

bool IsLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool AllLettersOrDigits(std::string_view text) {
  for (const char c : text)
    if (!IsLetterOrDigit(c)) return false;
  return true;
}

// base.ext, letters and digits only, an 8.3 name without any path.
bool IsPlainName(std::string_view name, std::string_view& base, std::string_view& extension) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  base = name.substr(0, dot);
  extension = name.substr(dot + 1);
  return !base.empty() && base.size() <= 8 && !extension.empty() && extension.size() <= 3 &&
         AllLettersOrDigits(base) && AllLettersOrDigits(extension);
}

// The node's control and configuration files, and their backups.
bool IsProtected(std::string_view base, std::string_view extension) {
  const std::string b = UpperCase(base);
  const std::string e = UpperCase(extension);
  if (b == "KIVRAN" || b == "TALVO" || b == "TALVOEX") {
    static constexpr std::array<std::string_view, 8> kept{"RAW", "CFG", "KEY", "CMD",
                                                          "CTL", "BAK", "TMP", "OLD"};
    for (const std::string_view k : kept)
      if (e == k) return true;
  }
  return false;
}

// Extensions the node reads as control or configuration files.
bool IsControlExtension(std::string_view extension) {
  static constexpr std::array<std::string_view, 16> control{
      "CTL", "CFG", "CMD", "EVT", "MAS", "RAW", "IDX", "KEY",
      "BAT", "LOG", "LIB", "OVR", "TOC", "TVO", "CUR", "SCD"};
  const std::string e = UpperCase(extension);
  for (const std::string_view c : control)
    if (e == c) return true;
  return false;
}

}  // namespace

bool MayReadFromCaller(Session& s, std::string_view name) {
  if (s.run().Trusted) return true;
  std::string_view base;
  std::string_view extension;
  return IsPlainName(name, base, extension) && !IsProtected(base, extension);
}

bool MayWriteForCaller(Session& s, std::string_view name) {
  if (s.run().Trusted) return true;
  std::string_view base;
  std::string_view extension;
  if (!IsPlainName(name, base, extension)) return false;
  const std::string b = UpperCase(base);
  if (b == "KIVRAN" || b == "TALVO" || IsControlExtension(extension)) return false;
  const std::string e = UpperCase(extension);
  FileSystem& fs = s.host().fs;
  if (e == "FLS" || e == "HLO" || e == "FLO") return !fs.DirectoryExists(name);
  return !fs.FileExists(name) && !fs.DirectoryExists(name);
}

}  // namespace talvo::remote
