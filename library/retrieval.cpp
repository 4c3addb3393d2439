#include "library/retrieval.h"

#include <memory>
#include <optional>

#include "core/flash_message.h"
#include "core/library_file.h"
#include "core/message_library.h"
#include "core/text.h"
#include "platform/exit.h"

namespace talvo::library {

namespace {

// A new slot file, written aside and put in place only when whole, so that a
// full disk never leaves half a message in the message library.
std::unique_ptr<FileReplacement> CreateSlot(Host& host, const std::string& slotName) {
  host.console.Write("Using: " + slotName + "\r");
  auto slot = host.fs.Replace(slotName);
  if (!slot) {
    host.console.WriteLine("Disk write error!");
    EndProgram(1);
  }
  return slot;
}

void FinishSlot(Host& host, FileReplacement& slot) {
  if (slot.Commit()) return;
  host.console.WriteLine("Disk write error!");
  EndProgram(1);
}

}  // namespace

void RetrieveLibrary(Host& host, std::string_view libraryName) {
  if (libraryName.empty()) return;
  const std::string fileName = LibraryFileName(libraryName);
  LibraryFileReader library;
  if (!library.Open(host.fs, fileName)) {
    host.console.WriteLine("Unable to open: " + fileName);
    EndProgram(1);
  }
  std::string line;
  for (int n = 1; n <= LibrarySlotCount && !library.AtEnd(); ++n) {
    if (SlotTaken(host, n)) continue;
    auto slot = CreateSlot(host, SlotName(n));
    while (library.ReadLine(line) && !EndsMessage(line)) slot->WriteLine(line);
    FinishSlot(host, *slot);
  }
}

void RetrieveHeldMessage(Host& host, const std::vector<std::string>& heldLines) {
  const std::optional<int> free = FindFreeSlot(host);
  if (!free) return;
  auto slot = CreateSlot(host, SlotName(*free));
  for (const std::string& line : heldLines)
    if (!Contains(line, "[END")) slot->WriteLine(line);
  FinishSlot(host, *slot);
}

}  // namespace talvo::library
