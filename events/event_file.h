#pragma once
// Reading and writing the event file (TALVO.EVT or a name given by the user):
// one line per event, the time, one blank and the command.

#include <string_view>

#include "events/event_table.h"
#include "platform/file_system.h"

namespace talvo::events {

constexpr std::string_view DefaultEventFile = "TALVO.EVT";

// Splits a file line at its first blank into time (cut to 5) and command (cut
// to 128). False for a line without a blank; an empty line has none.
bool SplitEventLine(std::string_view line, EventSlot& slot);

struct EventFileContents {
  EventTable table;
  // Event lines the table had no room for, and lines whose time is the
  // empty-slot mark. A save to the same file leaves them out.
  int linesNotLoaded = 0;
};

// Fills the table from the file, slot 1 first. False when the file cannot be
// opened.
bool LoadEventFile(FileSystem& fs, std::string_view path, EventFileContents& contents);

enum class EventFileSave { Written, Deleted, Failed };

// Writes every used slot in slot order through a replacement of the file, so a
// failed write leaves the old file whole. A table without events deletes the
// file instead. A read-only file is neither replaced nor deleted.
EventFileSave SaveEventFile(FileSystem& fs, std::string_view path, const EventTable& table);

}  // namespace talvo::events
