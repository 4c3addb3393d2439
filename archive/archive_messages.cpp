#include "archive/archive_messages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "archive/archive_files.h"
#include "archive/archive_lines.h"
#include "core/flash_message.h"
#include "core/message_library.h"
#include "core/node_lock_guard.h"

namespace talvo::archive {

namespace {

// The lines of a slot.
std::vector<std::string> ReadSlot(TextReader& message) {
  std::vector<std::string> lines;
  std::string line;
  while (message.ReadLine(line, CopyLineLength)) lines.push_back(line);
  return lines;
}

bool HoldsReadLine(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return IsReadLine(l); });
}

// Free archive numbers. An archive of thousands of files is not probed name
// by name: after the numbers just above the start, steps of 1, 2, 4, ... find
// one that is free, and halving the last step finds the free number that
// follows a taken one. The archive's numbers run without gaps once it has
// been renumbered, so that this is the first free number; where files were
// taken away by hand it may be a later gap, never a taken number.
class FreeNumbers {
 public:
  FreeNumbers(Host& host, std::string_view directory) : host_(host), directory_(directory) {}

  // From a on, a free number; 0 when the archive's numbers are all used.
  long From(long a) {
    for (long n = a; n < a + NearNumbers && n <= HighestArchiveNumber; ++n)
      if (Free(n)) return n;
    long taken = a + NearNumbers - 1;
    long step = 1;
    long free = 0;
    while (!free) {
      if (taken >= HighestArchiveNumber) return 0;
      const long next = std::min(taken + step, HighestArchiveNumber);
      if (Free(next)) {
        free = next;
      } else {
        taken = next;
        step *= 2;
      }
    }
    while (free - taken > 1) {
      const long middle = taken + (free - taken) / 2;
      if (Free(middle)) {
        free = middle;
      } else {
        taken = middle;
      }
    }
    return free;
  }

 private:
  // Numbers tried one by one before the steps begin: small gaps are filled.
  static constexpr long NearNumbers = 16;

  // Nothing of the name, file or directory, is there.
  bool Free(long a) {
    return host_.fs.Search(ArchiveFileName(directory_, a), SearchKind::AnyAttributes).empty();
  }

  Host& host_;
  std::string directory_;
};

// The archive file is written beside its final name and renamed into place
// only when it is complete, so that no scan ever takes half a message for a
// number, and never over a file of that number that appeared meanwhile.
bool WriteArchiveFile(Host& host, const std::vector<std::string>& lines, const std::string& name) {
  auto target = host.fs.Replace(name);
  if (!target) return false;
  for (const std::string& line : lines) target->WriteLine(ArchivedLine(line));
  return target->CommitNew();
}

}  // namespace

ArchivingResult ArchiveReadMessages(Host& host, std::string_view kivranArea,
                                    std::string_view archiveDirectory) {
  Console& console = host.console;
  ArchivingResult result;
  FreeNumbers free(host, archiveDirectory);
  long a = 1;
  for (int k = 1; k <= LibrarySlotCount; ++k) {
    const std::string slot = std::string(kivranArea) + SlotName(k);
    // One slot at a time under the node lock; a slot that cannot be read is
    // passed over as one that is not there.
    NodeLockGuard lock(host);
    auto message = host.fs.OpenText(slot);
    if (!message) continue;
    console.Write("Checking: " + slot);
    const std::vector<std::string> lines = ReadSlot(*message);
    message.reset();
    if (HoldsReadLine(lines)) {
      if (a > 0) a = free.From(a);
      const std::string name = a > 0 ? ArchiveFileName(archiveDirectory, a) : std::string();
      if (a > 0) console.WriteLine(" - will archive as: " + name);
      if (a > 0 && WriteArchiveFile(host, lines, name)) {
        if (host.fs.Delete(slot)) {
          ++result.archived;
          ++a;  // the next search starts after the number just used
        } else {
          // A slot that cannot be deleted keeps the message: the copy goes
          // again, so that the message is not found twice.
          host.fs.Delete(name);
          console.WriteLine("  Unable to delete " + slot + "; the message stays in the library.");
          ++result.failed;
        }
      } else {
        console.WriteLine(a > 0 ? "  Unable to write " + name + "; " + slot + " stays in the library."
                                : " - the archive has no free number; " + slot + " stays in the library.");
        ++result.failed;
      }
    }
    console.Write("\r");
    console.ClearToEndOfLine();
  }
  return result;
}

}  // namespace talvo::archive
