#include "archive/archive_messages.h"

#include <set>
#include <string>

#include "archive/archive_files.h"
#include "archive/archive_lines.h"
#include "core/flash_message.h"
#include "core/message_library.h"

namespace talvo::archive {

namespace {

bool HoldsReadLine(Host& host, const std::string& slot) {
  auto message = host.fs.OpenText(slot);
  if (!message) return false;
  std::string line;
  while (message->ReadLine(line, CopyLineLength))
    if (IsReadLine(line)) return true;
  return false;
}

// The numbers the archive holds now, from one listing of the directory (an
// archive of thousands of files is not probed name by name).
class FreeNumbers {
 public:
  FreeNumbers(Host& host, std::string_view directory) : host_(host), directory_(directory) {
    for (const FoundEntry& entry :
         host.fs.Search(directory_ + "\\*.MSG", SearchKind::AnyAttributes))
      if (const long number = ArchiveNumberOfName(entry.name)) taken_.insert(number);
  }

  // From a on, the first number whose file does not exist; 0 when the
  // archive's numbers are all used.
  long From(long a) {
    for (; a <= HighestArchiveNumber; ++a) {
      if (taken_.count(a)) continue;
      const std::string name = ArchiveFileName(directory_, a);
      if (!host_.fs.FileExists(name) && !host_.fs.DirectoryExists(name)) return a;
      taken_.insert(a);
    }
    return 0;
  }
  void Take(long a) { taken_.insert(a); }

 private:
  Host& host_;
  std::string directory_;
  std::set<long> taken_;
};

// The archive file is written beside its final name and renamed into place
// only when it is complete, so that no scan ever takes half a message for a
// number.
bool WriteArchiveFile(Host& host, const std::string& slot, const std::string& name) {
  auto source = host.fs.OpenText(slot);
  if (!source) return false;
  auto target = host.fs.Replace(name);
  if (!target) return false;
  std::string line;
  while (source->ReadLine(line, CopyLineLength)) target->WriteLine(ArchivedLine(line));
  return target->Commit();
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
    if (!host.fs.FileExists(slot)) continue;
    console.Write("Checking: " + slot);
    if (HoldsReadLine(host, slot)) {
      if (a > 0) a = free.From(a);
      const std::string name = a > 0 ? ArchiveFileName(archiveDirectory, a) : std::string();
      if (a > 0) console.WriteLine(" - will archive as: " + name);
      if (a > 0 && WriteArchiveFile(host, slot, name)) {
        free.Take(a);
        if (host.fs.Delete(slot)) {
          ++result.archived;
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
