#pragma once
// Copying a message's lines whole, in pieces of bounded size, so that a line
// of any length reaches the copy unchanged and a message of any size is
// copied in bounded memory.

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/file_system.h"

namespace talvo {

// A line's first piece holds the whole line, or its first LinePieceLength
// bytes when it is longer.
inline constexpr std::size_t LinePieceLength = 64 * 1024;

// Decides about one line by its first piece: true to copy it.
using LineFilter = std::function<bool(std::string_view firstPiece)>;

// A source read line by line, each line whole however long: a line's first
// piece is looked at, then the line is written on or skipped.
//
//   LinePieces lines(*source);
//   while (lines.Next())
//     if (!EndsMessage(lines.head())) lines.WriteLine(*target); else lines.Skip();
class LinePieces {
 public:
  explicit LinePieces(TextReader& source) : source_(source) {}
  // Reads the next line's first piece (after skipping what is left of the
  // line before); false at the end of the file.
  bool Next();
  const std::string& head() const { return head_; }
  // Writes the whole line and its CR LF; false when a write failed.
  bool WriteLine(FileWriter& out);
  // Reads past the rest of the line.
  void Skip();

 private:
  TextReader& source_;
  std::string head_;
  std::string piece_;
  bool lineEnded_ = true;  // the line of head_ has been read to its end
};

// Copies every line of the source to out (when out is set), each ended with
// CR LF; filter, when set, sees the first piece of every line and may leave
// the line out. False when a write failed.
bool CopyLines(TextReader& source, FileWriter* out, const LineFilter& filter = {});

}  // namespace talvo
