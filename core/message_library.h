#pragma once
// The node's message library: the slots KIVRAN.001 to KIVRAN.100 in the
// working directory, the table of contents KIVRAN.TOC and the last-read
// pointer LASTREAD.TVO.
//
// The library count, the compaction and the table of contents take slots 1 to
// 99 (the files matching "KIVRAN.0??"); the free-slot search and the reader
// take 1 to 100.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace talvo {

constexpr int LibrarySlotCount = 100;
constexpr int CountedSlotCount = 99;
inline constexpr std::string_view CountedSlotPattern = "KIVRAN.0??";
inline constexpr std::string_view TocFileName = "KIVRAN.TOC";
inline constexpr std::string_view LastReadFileName = "LASTREAD.TVO";

// Where the library operations write their screen text. TALVORM sends it to
// the caller too; when unset it goes to the host console.
using ScreenText = std::function<void(std::string_view)>;

// "KIVRAN." and the slot number in three digits: KIVRAN.001 ... KIVRAN.100.
std::string SlotName(int slot);

// A slot is taken while an entry of its name exists.
bool SlotTaken(Host& host, int slot);

// The lowest slot of 1 to 100 that is not taken, or none.
std::optional<int> FindFreeSlot(Host& host, int from = 1);

struct TakenSlot {
  std::optional<int> slot;  // the slot the lines went into
  bool full = false;        // no slot from `from` on was free
};

// Puts the lines into the lowest free slot from `from` on, as a new file
// that never replaces one (a slot made meanwhile by a program outside the
// node lock sends the lines on to the next free slot). onFound is told each
// slot tried. Neither slot nor full: the slot could not be written.
TakenSlot TakeFreeSlot(Host& host, int from, const std::vector<std::string>& lines,
                       const std::function<void(int slot)>& onFound = {});

// The number of files matching "KIVRAN.0??".
int CountLibraryMessages(Host& host);

struct LibraryCopyResult {
  int MessagesCopied = 0;
  bool SourceOpened = false;
  bool LibraryFull = false;  // " No positions available in the library." was written
  bool SourceDeleted = false;
};

// Splits the source at its "[END]" lines and puts each message into the next
// free slot, followed by a line "[APP]"; lines flagged "[LIB]" are dropped.
// Lines after the last "[END]" make one more message. Unless keepSource is
// set, the source is deleted once every message is in the library; when the
// library fills up, or a slot cannot be written, the source stays whole.
LibraryCopyResult CopyToLibrary(Host& host, std::string_view source, bool keepSource,
                                const ScreenText& screen = {});

// Renumbers the taken slots among 1 to 99 so that they run from slot 1 without
// gaps, in their old order. Slot 100 is never moved. Returns false when a move
// failed (the slot then stays where it was and the compaction stops).
bool CompactLibrary(Host& host, const ScreenText& screen = {});

// Compacts the library, then rewrites KIVRAN.TOC. Returns false when
// KIVRAN.TOC cannot be written; the caller ends the program (exit code 1).
bool WriteToc(Host& host, const ScreenText& screen = {});

// Rewrites LASTREAD.TVO with the slot number; failures are passed over.
void WriteLastRead(Host& host, int slot);

// The number in LASTREAD.TVO, or none when it cannot be read.
std::optional<int> ReadLastRead(Host& host);

}  // namespace talvo
