#include "library/retrieval.h"

#include <memory>
#include <optional>

#include "core/flash_message.h"
#include "core/library_file.h"
#include "core/message_library.h"
#include "core/node_lock_guard.h"
#include "core/text.h"
#include "platform/exit.h"

namespace talvo::library {

namespace {

// Puts one message into the lowest free slot from `from` on, written aside
// and put in place only when whole (a full disk never leaves half a message
// in the message library), and never over a slot another program made
// meanwhile. The slot it took, or none when the library is full.
std::optional<int> RetrieveIntoSlot(Host& host, int from, const std::vector<std::string>& lines) {
  const TakenSlot taken = TakeFreeSlot(host, from, lines, [&host](int slot) {
    host.console.Write("Using: " + SlotName(slot) + "\r");
  });
  if (!taken.slot && !taken.full) {
    host.console.WriteLine("Disk write error!");
    EndProgram(1);
  }
  return taken.slot;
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
  for (int n = 1; n <= LibrarySlotCount && !library.AtEnd();) {
    // One slot at a time under the node lock.
    NodeLockGuard lock(host);
    if (!FindFreeSlot(host, n)) break;
    std::vector<std::string> message;
    while (library.ReadLine(line) && !EndsMessage(line)) message.push_back(line);
    const std::optional<int> slot = RetrieveIntoSlot(host, n, message);
    if (!slot) break;
    n = *slot + 1;
  }
}

void RetrieveHeldMessage(Host& host, const std::vector<std::string>& heldLines) {
  NodeLockGuard lock(host);
  if (!FindFreeSlot(host)) return;
  std::vector<std::string> message;
  for (const std::string& line : heldLines)
    if (!Contains(line, "[END")) message.push_back(line);
  RetrieveIntoSlot(host, 1, message);
}

}  // namespace talvo::library
