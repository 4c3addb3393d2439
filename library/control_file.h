#pragma once
// TALVOLIB.CTL: the filing rules, pairs of a "LIBMATCH=" line and the
// "LIBNAME=" line right after it, and the "MOVE" line that makes filing move
// messages out of the message library instead of copying them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace talvo::library {

inline constexpr std::string_view ControlFileName = "TALVOLIB.CTL";
constexpr std::size_t MaxFilingRules = 100;
constexpr std::size_t MatchTextLength = 40;
constexpr std::size_t LibraryNameLength = 8;

struct FilingRule {
  std::string MatchText;    // upper case; looked for in the header lines
  std::string LibraryName;  // upper case, without ".LIB"
};

struct ControlFile {
  std::vector<FilingRule> Rules;  // in the order of the file
  bool MoveMode = false;
};

// Reads TALVOLIB.CTL. A missing file, a "LIBMATCH=" line without its
// "LIBNAME=" line and more than MaxFilingRules rules end the program with
// exit code 1 after saying so.
ControlFile LoadControlFile(Host& host);

}  // namespace talvo::library
