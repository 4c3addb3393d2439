#include "archive/archive_lines.h"

#include "core/flash_message.h"
#include "core/text.h"
#include "platform/fd_text_reader.h"

namespace talvo::archive {

bool IsReadLine(std::string_view line) { return Contains(line, ReadMark); }

bool AppendArchivedLine(std::string& text, std::string_view line) {
  const bool read = IsReadLine(line);
  text += line;
  if (read) text += ArchivedMark;
  text += "\r\n";
  return read;
}

namespace {

// A slot as the library writes them: every line ended by CR LF and within
// the copy limit, no Ctrl-Z. Its archive text is then its own bytes with the
// marks put in, which needs no copy of each line.
bool IsPlainText(std::string_view slot) {
  if (slot.find('\x1a') != std::string_view::npos) return false;
  if (!slot.empty() && !slot.ends_with("\r\n")) return false;
  for (std::size_t start = 0; start < slot.size();) {
    const std::size_t lf = slot.find('\n', start);
    if (!IsLineAsItStands(slot.substr(start), lf - start, CopyLineLength)) return false;
    start = lf + 1;
  }
  return true;
}

}  // namespace

ArchivedText ArchivedTextOf(std::string_view slot) {
  ArchivedText archived;
  archived.text.reserve(slot.size() + slot.size() / 8);
  if (!IsPlainText(slot)) {
    ForEachLine(slot, CopyLineLength, [&archived](std::string_view line) {
      if (AppendArchivedLine(archived.text, line)) archived.read = true;
    });
    return archived;
  }
  // The mark goes before the CR LF of each line that holds "[READ]".
  std::size_t copied = 0;
  for (std::size_t at = slot.find(ReadMark); at != std::string_view::npos;) {
    const std::size_t lineEnd = slot.find('\n', at) - 1;
    archived.text.append(slot.substr(copied, lineEnd - copied));
    archived.text += ArchivedMark;
    archived.read = true;
    copied = lineEnd;
    at = slot.find(ReadMark, lineEnd + 2);
  }
  archived.text.append(slot.substr(copied));
  return archived;
}

std::string ExportedLine(std::string_view line) {
  return std::string(line.substr(0, line.find(ReadMark)));
}

}  // namespace talvo::archive
