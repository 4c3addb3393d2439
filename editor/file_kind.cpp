#include "editor/file_kind.h"

#include <string>

#include "editor/search.h"

namespace talvo::editor {
namespace {

constexpr int MailHeaderLines = 9;

}  // namespace

FileKind KindOfFile(std::string_view fileName) {
  FileKind kind;
  const std::string name = UpperCased(fileName);
  const auto contains = [&name](std::string_view part) { return name.find(part) != std::string::npos; };
  if (name.empty()) {
    kind.messageFile = true;
  } else if (contains("FLASH.TXT")) {
    kind.messageFile = true;
    kind.headerLinesAsRead = true;
  } else if (contains("KIVRAN.0") || contains(".FLS") || contains(".HLO") || contains(".BAD")) {
    kind.messageFile = true;
    kind.firstEditableLine = MailHeaderLines + 1;
    kind.asksToAppend = false;
  } else if (contains(".RAW")) {
    kind.plainFile = true;
    kind.asksToAppend = false;
  } else if (contains("SYS.TXT")) {
    kind.plainFile = true;
  }
  return kind;
}

}  // namespace talvo::editor
