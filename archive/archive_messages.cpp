#include "archive/archive_messages.h"

#include <algorithm>
#include <memory>
#include <string>

#include "archive/archive_files.h"
#include "archive/archive_lines.h"
#include "core/flash_message.h"
#include "core/message_library.h"
#include "core/node_lock_guard.h"
#include "platform/directory_files.h"

namespace talvo::archive {

namespace {

constexpr int SlotsPerLock = 10;

// Free archive numbers. An archive of thousands of files is not probed name
// by name: after the numbers just above the start, steps of 1, 2, 4, ... find
// one that is free, and halving the last step finds the free number that
// follows a taken one. The archive's numbers run without gaps once it has
// been renumbered, so that this is the first free number; where files were
// taken away by hand it may be a later gap, never a taken number.
class FreeNumbers {
 public:
  explicit FreeNumbers(DirectoryFiles& files) : files_(files) {}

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

  // Nothing of the name is there, in any letter case.
  bool Free(long a) { return !files_.Taken(ArchiveNameOf(a)); }

  DirectoryFiles& files_;
};

// The archive file is written beside its final name and put in place only
// when it is complete, so that no scan ever takes half a message for a
// number, and never over a file of that number that appeared meanwhile.
bool WriteArchiveFile(DirectoryFiles& files, const std::string& text, long number) {
  auto target = files.CreateNew(ArchiveNameOf(number));
  if (!target) return false;
  target->Write(text);
  return target->CommitNew();
}

}  // namespace

ArchivingResult ArchiveReadMessages(Host& host, std::string_view kivranArea,
                                    std::string_view archiveDirectory) {
  Console& console = host.console;
  ArchivingResult result;
  // Both directories are looked up once, not again for every file.
  const auto files = host.fs.OpenDirectoryFiles(archiveDirectory);
  const auto library = host.fs.OpenDirectoryFiles(kivranArea);
  FreeNumbers free(*files);
  long a = 1;
  std::string bytes;
  std::unique_ptr<NodeLockGuard> lock;
  for (int k = 1; k <= LibrarySlotCount; ++k) {
    const std::string slot = std::string(kivranArea) + SlotName(k);
    // Each slot is decided and moved under the node lock, which is let go
    // after a few slots so that another program never waits long; a slot
    // that cannot be read is passed over as one that is not there.
    if ((k - 1) % SlotsPerLock == 0) {
      lock.reset();
      lock = std::make_unique<NodeLockGuard>(host);
    }
    if (!host.fs.ReadFile(slot, bytes)) continue;
    console.Write("Checking: " + slot);
    const ArchivedText text = ArchivedTextOf(bytes);
    if (text.read) {
      if (a > 0) a = free.From(a);
      const std::string name = a > 0 ? ArchiveFileName(archiveDirectory, a) : std::string();
      if (a > 0) console.WriteLine(" - will archive as: " + name);
      if (a > 0 && WriteArchiveFile(*files, text.text, a)) {
        if (library->Remove(SlotName(k))) {
          ++result.archived;
          ++a;  // the next search starts after the number just used
        } else {
          // A slot that cannot be deleted keeps the message: the copy goes
          // again, so that the message is not found twice.
          files->Remove(ArchiveNameOf(a));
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
