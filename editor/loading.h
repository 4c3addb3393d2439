#pragma once
// Lines of a text file into the buffer: the file to edit, a message quoted
// into it, a text file appended to it.

#include "editor/edit_buffer.h"
#include "editor/editor_state.h"
#include "platform/file_system.h"

namespace talvo::editor {

// Lines are read as texts of this length and stored cut to 69 characters.
constexpr std::size_t ReadLineLength = 128;
constexpr int StoredLineLength = 69;

struct LoadSwitches {
  // A line holding "--* " or "[APP]" ends the text, and is not taken.
  bool markersEnd = false;
  // Each line is taken with ">" in front.
  bool quoted = false;
  // Each line read is one more header line (FLASH.TXT).
  bool countsHeaderLines = false;
};

struct LoadReport {
  bool opened = false;
  int linesStored = 0;
  // A line came after line 100: it and the rest were not loaded.
  bool overflowed = false;
  // The first line cut to 69 characters, and how many more were.
  int firstLongLine = 0;
  int moreLongLines = 0;
  // Something read would not be written back as it was: a cut line, lines
  // after the 100th, bytes below 32 (a save leaves them out) or the byte 255
  // (saved as a blank).
  bool changesOnSave = false;
};

// Stores the lines after `position` (the last loaded line), moving it and the
// cursor line with them. At the end of the file, in a message file whose
// lines end before its header lines do, the missing header lines get a blank.
LoadReport LoadLines(TextReader& reader, EditBuffer& buffer, EditorState& state, int& position,
                     const LoadSwitches& switches);

}  // namespace talvo::editor
