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

// Copies every line of the source to out (when out is set), each ended with
// CR LF; filter, when set, sees the first piece of every line and may leave
// the line out. False when a write failed.
bool CopyLines(TextReader& source, FileWriter* out, const LineFilter& filter = {});

}  // namespace talvo
