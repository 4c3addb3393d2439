#pragma once
// TALVOPAC.CTL: method lines and then the INBOUND line, followed by one line
// for each node whose mail is to be packed ("00120034 P").

#include <optional>
#include <string>
#include <string_view>

#include "compress/pack_run.h"
#include "platform/file_system.h"

namespace talvo::compress {

inline constexpr std::string_view ControlFileName = "TALVOPAC.CTL";

// Reads the control file up to its INBOUND line: the method lines before it
// go into the table (an unusable one is reported), the inbound area is set.
// False when the file ends without an INBOUND line, or its first one names
// no directory.
bool ReadControlHeader(PackRun& run, TextReader& control);

struct NodeLine {
  std::string NodeName;  // 15, upper case
  char Letter = ' ';     // the character after the first blank
};

// A node line; none for an empty line, a comment (";" or "!") or a line
// without a blank.
std::optional<NodeLine> ParseNodeLine(std::string_view line);

}  // namespace talvo::compress
