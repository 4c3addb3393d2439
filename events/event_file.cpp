#include "events/event_file.h"

#include <memory>
#include <string>

#include "core/text.h"

namespace talvo::events {

// Long enough for every line this program writes: a time, a blank and a
// command of full length.
constexpr std::size_t EventLineLength = EventTimeLength + 1 + EventCommandLength;

bool SplitEventLine(std::string_view line, EventSlot& slot) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return false;
  slot.EventTime = Cut(line.substr(0, blank), EventTimeLength);
  slot.EventCommand = Cut(line.substr(blank + 1), EventCommandLength);
  return true;
}

bool LoadEventFile(FileSystem& fs, std::string_view path, EventFileContents& contents) {
  ClearEventTable(contents.table);
  contents.linesNotLoaded = 0;
  std::unique_ptr<TextReader> file = fs.OpenText(path);
  if (!file) return false;
  int count = 0;
  std::string line;
  while (file->ReadLine(line, EventLineLength)) {
    EventSlot slot;
    if (!SplitEventLine(line, slot)) continue;
    // A line with the empty-slot time would be an invisible slot that is
    // never saved; it is counted with the lines that found no room.
    if (count == EventSlotCount || !slot.Used()) {
      ++contents.linesNotLoaded;
      continue;
    }
    contents.table[count++] = slot;
  }
  return true;
}

static bool IsReadOnly(FileSystem& fs, std::string_view path) {
  return fs.FileExists(path) && !fs.Append(path);
}

EventFileSave SaveEventFile(FileSystem& fs, std::string_view path, const EventTable& table) {
  if (IsReadOnly(fs, path)) return EventFileSave::Failed;
  if (!HasEvents(table)) {
    if (!fs.Delete(path) && fs.FileExists(path)) return EventFileSave::Failed;
    return EventFileSave::Deleted;
  }
  std::unique_ptr<FileReplacement> file = fs.Replace(path);
  if (!file) return EventFileSave::Failed;
  for (const EventSlot& slot : table)
    if (slot.Used()) file->WriteLine(slot.EventTime + " " + slot.EventCommand);
  if (file->Failed() || !file->Commit()) return EventFileSave::Failed;
  return EventFileSave::Written;
}

}  // namespace talvo::events
