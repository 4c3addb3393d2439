#include "archive/line_colour.h"

#include "core/text.h"
#include "platform/console.h"

namespace talvo::archive {

int ArchiveLineColour(std::string_view line) {
  int result = colour::Cyan;
  if (StartsWith(line, ">")) result = colour::Green;
  if (Contains(line, "FLASH MESSAGE") || StartsWith(line, "To  :") || StartsWith(line, "From: ") ||
      StartsWith(line, "Date: ") || StartsWith(line, "Subj: "))
    result = colour::Yellow;
  if (StartsWith(line, "--*") || (line.size() >= 3 && line[2] == '*')) result = colour::LightGrey;
  return result;
}

}  // namespace talvo::archive
