#include "archive/archive_lines.h"

#include "core/flash_message.h"
#include "core/text.h"

namespace talvo::archive {

bool IsReadLine(std::string_view line) { return Contains(line, ReadMark); }

std::string ArchivedLine(std::string_view line) {
  std::string archived;
  AppendArchivedLine(archived, line);
  archived.resize(archived.size() - 2);  // without the CR LF
  return archived;
}

bool AppendArchivedLine(std::string& text, std::string_view line) {
  const bool read = IsReadLine(line);
  text += line;
  if (read) text += ArchivedMark;
  text += "\r\n";
  return read;
}

std::string ExportedLine(std::string_view line) {
  return std::string(line.substr(0, line.find(ReadMark)));
}

}  // namespace talvo::archive
