#pragma once
// What the archive does to the lines of a message: a read message's "[READ]"
// lines are marked " [ARCHIVED]" on their way in, and lose the marker (and
// what follows it) on their way back into the library. Lines stay whole.

#include <string>
#include <string_view>

namespace talvo::archive {

inline constexpr std::string_view ArchivedMark = " [ARCHIVED]";

// A message counts as read when a line holds "[READ]".
bool IsReadLine(std::string_view line);

// Adds the line as the archive file holds it to text (a read line gets
// " [ARCHIVED]"), with its CR LF; true when it is a read line.
bool AppendArchivedLine(std::string& text, std::string_view line);

// A library slot read whole, as the archive file holds it: its lines (as the
// text reader takes them, each at most CopyLineLength) each marked as
// AppendArchivedLine marks it and ended with CR LF.
struct ArchivedText {
  std::string text;
  bool read = false;  // a line holds "[READ]"
};
ArchivedText ArchivedTextOf(std::string_view slot);

// The line as an exported message holds it: cut just before "[READ]".
std::string ExportedLine(std::string_view line);

}  // namespace talvo::archive
