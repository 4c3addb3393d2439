#pragma once
// What kind of file the editor has, told by its name: Flash Messages and mail
// files have header lines; configuration sources are never formatted.

#include <string_view>

namespace talvo::editor {

struct FileKind {
  bool messageFile = false;
  bool plainFile = false;
  // The header lines are every line read from the file but the last (the new
  // message of FLASH.TXT).
  bool headerLinesAsRead = false;
  // FirstEditableLine when the header lines are fixed (0: none).
  int firstEditableLine = 0;
  bool asksToAppend = true;
};

// By what the upper-cased name contains; an empty name (no file) is a
// message without header lines.
FileKind KindOfFile(std::string_view fileName);

}  // namespace talvo::editor
